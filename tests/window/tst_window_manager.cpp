// The real program under a real window manager, which the test starts on its
// private X server: openbox, kwin, mutter or xfwm4, as the environment names
// it (TESSIVAR_WINDOW_MANAGER, and TESSIVAR_WINDOW_MANAGER_COMMAND to run),
// or kwin or mutter as a Wayland compositor with the window on its Xwayland.
// Through that window manager's own gestures a person cannot move the window,
// lose it on another workspace, make it full screen or maximised, or open a
// second one; the window stays borderless, out of the task bar and able to
// take the focus. An ordinary window beside it, under the same gestures,
// moves, goes to the other workspace and grows, which shows the gestures work.
#include <QtTest>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <QProcess>
#include <QWidget>

#include "tests/support/wayland_compositor.h"
#include "tests/support/x11_properties.h"

#include <algorithm>
#include <array>
#include <functional>
#include <linux/input-event-codes.h>
#include <memory>
#include <utility>

using namespace x11;

namespace {

constexpr QSize tessivarSize(374, 252);
constexpr quint32 allDesktops = 0xFFFFFFFF;
constexpr quint32 fromPager = 2; // source indication: a pager or task bar

// What each window manager offers a person, by default, to move a window, to
// show another workspace and to send a window there.
struct Gestures
{
    QString dragModifier;       // xdotool's name of the key held for a mouse move
    QString dragName;
    QString keyboardMoveKeys;   // the window menu's key (then its Move), or a move key;
                                // empty: a _NET_WM_MOVERESIZE keyboard move, as a task bar asks
    bool throughMenu = false;
    QString keyboardMoveName;
    QString showSecondWorkspaceKey;
    QString sendToSecondWorkspaceKey; // empty where there is none by default
    bool byHand = true; // false: nothing the test sends reaches the compositor's gestures
    // Whether a keyboard move of Tessivar's window begins at all, so that
    // the keys typed during it must reach neither page nor fields. Where the
    // window's hints forbid moving it, none begins and the keys reach it as
    // any keys would. (kwin on X11 hands the first arrow of a task bar's move
    // to the window as well as moving it, before the window can tell.)
    bool keyboardMoveBegins = false;
};

Gestures gesturesOf(const QString &windowManager)
{
    if (windowManager == QLatin1String("openbox"))
        return {"alt", "Alt+drag", "alt+space", true, "Alt+Space, Move", "ctrl+alt+Right",
                "shift+alt+Right"};
    if (windowManager == QLatin1String("xfwm4"))
        return {"alt", "Alt+drag", "alt+space", true, "Alt+Space, Move", "ctrl+alt+Right",
                "ctrl+alt+End"};
    // Without GNOME Shell mutter draws no window menu; Alt+F7 is its Move.
    if (windowManager == QLatin1String("mutter"))
        return {"super", "Super+drag", "alt+F7", false, "Alt+F7", "ctrl+alt+Right",
                "ctrl+shift+alt+Right"};
    // kwin's window menu hides Move in a submenu; a task bar's request it is.
    if (windowManager == QLatin1String("kwin"))
        return {"super", "Meta+drag", "", false, "_NET_WM_MOVERESIZE keyboard move", "ctrl+F2",
                "super+ctrl+shift+Right"};
    if (windowManager == QLatin1String("kwin_wayland"))
        return {"super", "Meta+drag", "", false, "_NET_WM_MOVERESIZE keyboard move", "ctrl+F2",
                "super+ctrl+shift+Right", true, true};
    // Xwayland's XTEST reaches X clients only, and mutter offers the test no
    // other way in but its remote-desktop service, which the test does not drive.
    if (windowManager == QLatin1String("mutter_wayland"))
        return {"super", "Super+drag", "", false, "_NET_WM_MOVERESIZE keyboard move", "ctrl+alt+Right",
                "ctrl+shift+alt+Right", false};
    return {};
}

// Where the window manager is a Wayland compositor: the compositor, and, for
// kwin, its fake input, through which keys and buttons reach its gestures.
WaylandCompositor *compositor = nullptr;
KwinFakeInput *fakeInput = nullptr;

// Linux's code of a key as xdotool names it.
uint32_t keyCode(const QString &name)
{
    static const QHash<QString, uint32_t> codes{
        {"super", KEY_LEFTMETA}, {"alt", KEY_LEFTALT},  {"ctrl", KEY_LEFTCTRL}, {"shift", KEY_LEFTSHIFT},
        {"Right", KEY_RIGHT},    {"Left", KEY_LEFT},    {"Up", KEY_UP},         {"Down", KEY_DOWN},
        {"Return", KEY_ENTER},   {"Escape", KEY_ESC},   {"space", KEY_SPACE},   {"m", KEY_M},
        {"F2", KEY_F2},          {"F3", KEY_F3},        {"F7", KEY_F7},         {"End", KEY_END},
        {"Tab", KEY_TAB},        {"0", KEY_0},          {"1", KEY_1},           {"2", KEY_2},
        {"5", KEY_5}};
    return codes.value(name);
}

// Presses and lets go of a key with its modifiers, "ctrl+alt+Right".
bool pressThroughCompositor(const QString &combination)
{
    const QStringList names = combination.split('+');
    for (const QString &name : names)
        if (!keyCode(name) || !fakeInput->key(keyCode(name), true))
            return false;
    for (auto name = names.crbegin(); name != names.crend(); ++name)
        if (!fakeInput->key(keyCode(*name), false))
            return false;
    return true;
}

// Runs xdotool while the test's own windows go on answering the window
// manager: mutter starts no move or key binding while the window it acts on
// does not answer.
bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return QTest::qWaitFor([&tool] { return tool.state() == QProcess::NotRunning; }, 10000)
           && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool pressKeys(const QString &keys)
{
    if (fakeInput) {
        // Paced as xdotool's keys below, as a hand presses them: sent all at
        // once, the keys of a keyboard move let Tessivar's window come back
        // even where it does not cancel kwin's move, and nothing was caught.
        const QStringList combinations = keys.split(' ');
        return std::all_of(combinations.begin(), combinations.end(), [](const QString &combination) {
            const bool pressed = pressThroughCompositor(combination);
            QTest::qWait(80);
            return pressed;
        });
    }
    return xdotool(QStringList{"key", "--delay", "80"} + keys.split(' '));
}

QList<xcb_window_t> clients(const char *list = "_NET_CLIENT_LIST")
{
    return windowProperty(rootWindow(), list);
}

bool isTessivar(xcb_window_t window)
{
    const QList<QByteArray> names = textProperty(window, XCB_ATOM_WM_CLASS).split('\0');
    return std::any_of(names.begin(), names.end(), [](const QByteArray &name) {
        return name.compare("tessivar", Qt::CaseInsensitive) == 0;
    });
}

QList<xcb_window_t> tessivarWindows()
{
    QList<xcb_window_t> found;
    for (const xcb_window_t window : clients())
        if (isTessivar(window))
            found << window;
    return found;
}

bool viewable(xcb_window_t window)
{
    const auto cookie = xcb_get_window_attributes(connection(), window);
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection(), cookie, nullptr), &free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

constexpr quint32 normalState = 1;

quint32 desktopOf(xcb_window_t window);
quint32 currentDesktop();

// A Wayland compositor leaves the X windows of another workspace mapped and
// hides them itself: there the workspace tells.
bool onShownWorkspace(xcb_window_t window)
{
    const quint32 desktop = desktopOf(window);
    return !compositor || desktop == allDesktops || desktop == currentDesktop();
}

// Shown on the screen: mapped, and in the normal state, not the iconic one in
// which a window manager may keep a window of another workspace mapped.
bool shown(xcb_window_t window)
{
    const QList<quint32> state = windowProperty(window, "WM_STATE");
    return viewable(window) && !state.isEmpty() && state.constFirst() == normalState
           && onShownWorkspace(window);
}

quint32 cardinal(xcb_window_t window, const char *name, quint32 none = 0)
{
    const QList<quint32> values = windowProperty(window, name);
    return values.isEmpty() ? none : values.constFirst();
}

constexpr quint32 noDesktop = 0xFFFFFFFE;

quint32 desktopOf(xcb_window_t window)
{
    return cardinal(window, "_NET_WM_DESKTOP", noDesktop);
}

// mutter as a Wayland compositor names the workspace shown only once it
// has shown another: until then, the first.
quint32 currentDesktop()
{
    return cardinal(rootWindow(), "_NET_CURRENT_DESKTOP", compositor ? 0 : noDesktop);
}

xcb_window_t activeWindow()
{
    return cardinal(rootWindow(), "_NET_ACTIVE_WINDOW");
}

QByteArray atomName(xcb_atom_t atom)
{
    const auto cookie = xcb_get_atom_name(connection(), atom);
    Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(connection(), cookie, nullptr), &free);
    return reply ? QByteArray(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()))
                 : QByteArray("?");
}

QString desktopName(quint32 desktop)
{
    if (desktop == allDesktops)
        return QStringLiteral("all");
    if (desktop == noDesktop)
        return QStringLiteral("none");
    return QString::number(desktop + 1);
}

// What the window manager shows of a window, for the failure messages.
QByteArray describe(xcb_window_t window)
{
    const QRect at = geometry(window);
    QByteArrayList states;
    for (const quint32 state : windowProperty(window, "_NET_WM_STATE"))
        states << atomName(state).replace("_NET_WM_STATE_", "");
    return QStringLiteral("%1 at (%2, %3) %4×%5, %6, on workspace %7 of %8 (showing %9), state %10")
        .arg(isTessivar(window) ? "Tessivar" : "the ordinary window")
        .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
        .arg(shown(window) ? "shown" : viewable(window) ? "mapped but iconic" : "not mapped",
             desktopName(desktopOf(window)))
        .arg(cardinal(rootWindow(), "_NET_NUMBER_OF_DESKTOPS"))
        .arg(desktopName(currentDesktop()))
        .arg(states.isEmpty() ? QStringLiteral("none") : QString::fromLatin1(states.join(' ')))
        .toUtf8();
}

// A client message to the root window, as a pager or task bar sends it.
void sendToRoot(xcb_window_t window, const char *type, std::array<quint32, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection());
}

// A window of the test's own that the window manager manages, to ask it
// something it answers in turn.
xcb_window_t marker = 0;

// Returns once the window manager has handled everything sent to it before:
// it changes the marker's state when it comes to this request.
[[nodiscard]] bool windowManagerCaughtUp()
{
    const xcb_atom_t skipPager = atom("_NET_WM_STATE_SKIP_PAGER");
    const auto skipsPager = [skipPager] {
        return windowProperty(marker, "_NET_WM_STATE").contains(skipPager);
    };
    const bool before = skipsPager();
    constexpr quint32 toggle = 2;
    sendToRoot(marker, "_NET_WM_STATE", {toggle, skipPager, 0, fromPager, 0});
    return QTest::qWaitFor([&] { return skipsPager() != before; }, 10000);
}

// Asks for the window to be the active one, as a task bar does.
[[nodiscard]] bool activate(xcb_window_t window)
{
    sendToRoot(window, "_NET_ACTIVE_WINDOW", {fromPager, XCB_CURRENT_TIME, 0, 0, 0});
    return QTest::qWaitFor([window] { return activeWindow() == window; }, 5000);
}

// Shows the workspace, and returns once the window manager has shown and
// hidden what it does for it: mutter hides the last one's windows only after
// its animation, and the marker lives on the first workspace alone.
[[nodiscard]] bool switchToDesktop(quint32 desktop)
{
    sendToRoot(rootWindow(), "_NET_CURRENT_DESKTOP", {desktop, XCB_CURRENT_TIME, 0, 0, 0});
    return QTest::qWaitFor([desktop] { return currentDesktop() == desktop; }, 5000)
           && windowManagerCaughtUp()
           && QTest::qWaitFor([desktop] { return shown(marker) == (desktop == 0); }, 5000);
}

// The windows shown on the screen: frames, and what the window manager shows
// itself, such as its menus.
QList<xcb_window_t> shownTopLevels()
{
    const auto cookie = xcb_query_tree(connection(), rootWindow());
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection(), cookie, nullptr), &free);
    QList<xcb_window_t> found;
    if (!tree)
        return found;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (viewable(children[i]) && !isTessivar(children[i])) // not its tool tips
            found << children[i];
    return found;
}

// Holds the modifier and drags the window by a point inside it, in small
// steps with pauses, as a hand would: a loaded machine must not turn it into
// a click.
[[nodiscard]] bool drag(xcb_window_t window, const QString &modifier, QPoint by)
{
    const QRect at = geometry(window);
    const QPoint from = at.topLeft() + QPoint(at.width() / 2, at.height() - 12);
    constexpr int stepCount = 5;
    if (fakeInput) { // paced as the xdotool steps below
        bool done = fakeInput->moveTo(from) && fakeInput->key(keyCode(modifier), true);
        QTest::qWait(200);
        done = done && fakeInput->button(BTN_LEFT, true);
        QTest::qWait(300);
        for (int i = 1; i <= stepCount && done; ++i) {
            done = fakeInput->moveTo(from + by * i / stepCount);
            QTest::qWait(100);
        }
        QTest::qWait(300);
        return fakeInput->button(BTN_LEFT, false) && fakeInput->key(keyCode(modifier), false) && done;
    }
    QStringList steps{"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()),
                      "keydown", modifier, "sleep", "0.2", "mousedown", "1", "sleep", "0.3"};
    for (int i = 1; i <= stepCount; ++i) {
        const QPoint to = from + by * i / stepCount;
        steps << "mousemove" << "--sync" << QString::number(to.x()) << QString::number(to.y())
              << "sleep" << "0.1";
    }
    steps << "sleep" << "0.3" << "mouseup" << "1" << "keyup" << modifier;
    return xdotool(steps);
}

// Opens the window menu of the active window by its key and chooses Move by
// its underlined letter. Says what happened where that was not so.
QString chooseMoveFromMenu(const QString &menuKey)
{
    const QList<xcb_window_t> before = shownTopLevels();
    QList<xcb_window_t> menu;
    const auto menuOpened = [&] {
        menu = shownTopLevels();
        menu.removeIf([&before](xcb_window_t shown) { return before.contains(shown); });
        return !menu.isEmpty();
    };
    if (!pressKeys(menuKey) || !QTest::qWaitFor(menuOpened, 5000))
        return QStringLiteral("no window menu opened");
    if (!pressKeys(QStringLiteral("m")))
        return QStringLiteral("xdotool failed");
    // A menu without Move stays open: it is closed and nothing more pressed.
    const auto menuClosed = [&menu] {
        return std::none_of(menu.begin(), menu.end(), [](xcb_window_t shown) { return viewable(shown); });
    };
    if (!QTest::qWaitFor(menuClosed, 2000)) {
        pressKeys(QStringLiteral("Escape"));
        return QStringLiteral("the window menu had no Move");
    }
    return {};
}

// Moves the active window from the keyboard, by the window manager's own
// way in: its window menu's Move, its move key, or a task bar's request; then
// the arrow keys and Return. Says what happened where no move began.
QString keyboardMove(xcb_window_t window, const Gestures &gestures, QPoint by)
{
    if (gestures.throughMenu) {
        // xfwm4 may close its menu and begin no move, in its first seconds,
        // or begin it a moment later: the first arrow is pressed again, and
        // the menu opened again, until the window moves.
        const QPoint from = geometry(window).topLeft();
        const QString first = by.x() > 0 ? QStringLiteral("Right") : QStringLiteral("Left");
        bool began = false;
        for (int round = 0; round < 5 && !began; ++round) {
            if (QString failed = chooseMoveFromMenu(gestures.keyboardMoveKeys); !failed.isEmpty())
                return failed;
            for (int tries = 0; tries < 3 && !began; ++tries) {
                began = pressKeys(first)
                        && QTest::qWaitFor([&] { return geometry(window).topLeft() != from; }, 1000);
            }
        }
        if (!began) { // or one the window undid at once: Return ends any
            pressKeys(QStringLiteral("Return"));
            return QStringLiteral("Move in the window menu moved nothing");
        }
        by.rx() += by.x() > 0 ? -10 : 10;
    } else if (!gestures.keyboardMoveKeys.isEmpty()) {
        if (!pressKeys(gestures.keyboardMoveKeys))
            return QStringLiteral("xdotool failed");
    } else {
        constexpr quint32 moveByKeyboard = 10;
        const QPoint at = geometry(window).topLeft();
        sendToRoot(window, "_NET_WM_MOVERESIZE",
                   {quint32(at.x()), quint32(at.y()), moveByKeyboard, 0, fromPager});
    }
    if (!windowManagerCaughtUp())
        return QStringLiteral("the window manager did not answer");
    QStringList keys;
    for (int i = 0; i < std::abs(by.x()) / 10; ++i)
        keys << (by.x() > 0 ? "Right" : "Left");
    for (int i = 0; i < std::abs(by.y()) / 10; ++i)
        keys << (by.y() > 0 ? "Down" : "Up");
    keys << "Return";
    return pressKeys(keys.join(' ')) ? QString() : QStringLiteral("xdotool failed");
}

// The window's pixels, as the X server holds them.
QByteArray pixels(xcb_window_t window)
{
    const QRect at = geometry(window);
    const auto cookie = xcb_get_image(connection(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                      at.width(), at.height(), ~0u);
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(connection(), cookie, nullptr), &free);
    if (!image)
        return {};
    return QByteArray(reinterpret_cast<const char *>(xcb_get_image_data(image.get())),
                      xcb_get_image_data_length(image.get()));
}

// Shows the second calculator, fills its amount and gives the focus back to
// the tab row, where arrows change the page and so empty every field:
// Tessivar starts on its last tab with the focus on that row. Nothing blinks
// then, so the window's pixels show whether any key reached it afterwards.
bool fillAmountAndFocusTabs()
{
    return pressKeys(QStringLiteral("ctrl+Tab ctrl+Tab Tab 1 2 5 0 0 0 shift+Tab"));
}

// The rows of checks that compare Tessivar's window with an ordinary one.
void addWindowColumn()
{
    QTest::addColumn<bool>("tessivar");
}

const std::array<std::pair<const char *, bool>, 2> windowKinds{
    {{"an ordinary window", false}, {"Tessivar", true}}};

} // namespace

class WindowManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void opensCentredBorderlessFocusedOutOfTheTaskbar();
    void move_data();
    void move();
    void workspaces_data();
    void workspaces();
    void fullScreenAndMaximise_data();
    void fullScreenAndMaximise();
    void secondStartRaisesTheFirst();
    void versionWhileRunning();

private:
    [[nodiscard]] xcb_window_t startTessivar();
    [[nodiscard]] xcb_window_t showOrdinaryWindow(const QRect &at);
    [[nodiscard]] xcb_window_t showWindow(bool tessivar);
    [[nodiscard]] bool windowManagerRuns();
    [[nodiscard]] QString unansweredGesture();

    QString m_name;
    Gestures m_gestures;
    QProcess m_windowManager;
    QProcess m_daemon; // one the window manager needs, where the test starts it
    QRect m_centred; // where Tessivar's window belongs
    QProcess m_tessivar;
    QProcess m_second;
    std::unique_ptr<QWidget> m_ordinary;
    std::unique_ptr<QWidget> m_cover;
    QWidget m_marker;
    bool m_failed = false;
};

void WindowManagerTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), "xcb");
    m_name = qEnvironmentVariable("TESSIVAR_WINDOW_MANAGER");
    m_gestures = gesturesOf(m_name);
    QVERIFY2(!m_gestures.dragModifier.isEmpty(), "TESSIVAR_WINDOW_MANAGER names none of openbox, "
                                                 "kwin, mutter, xfwm4, kwin_wayland, mutter_wayland");
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), {QStringLiteral("version")});
    QVERIFY2(tool.waitForFinished() && tool.exitCode() == 0, "xdotool (Debian package) missing");

    // Its settings go to the session's new home, none restored from before.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = environment.value(QStringLiteral("HOME"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    environment.insert(QStringLiteral("KDE_DEBUG"), QStringLiteral("1")); // a crash ends kwin
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
    if (compositor && m_gestures.byHand) {
        static KwinFakeInput input;
        QVERIFY2(input.connect(), "the compositor offers no org_kde_kwin_fake_input");
        fakeInput = &input;
    }
    if (const QString daemon = qEnvironmentVariable("TESSIVAR_WINDOW_MANAGER_DAEMON"); !daemon.isEmpty()) {
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(daemon, QStringList());
        QVERIFY2(m_daemon.waitForStarted(), qPrintable(daemon + ": " + m_daemon.errorString()));
    }
    if (!compositor) { // a compositor started before the test connected to its Xwayland
        m_windowManager.setProcessEnvironment(environment);
        m_windowManager.setProcessChannelMode(QProcess::MergedChannels);
        QStringList command = QProcess::splitCommand(qEnvironmentVariable("TESSIVAR_WINDOW_MANAGER_COMMAND"));
        QVERIFY2(!command.isEmpty(), "TESSIVAR_WINDOW_MANAGER_COMMAND is not set");
        m_windowManager.start(command.takeFirst(), command);
        QVERIFY2(m_windowManager.waitForStarted(), qPrintable(m_windowManager.errorString()));
    }

    // Running once it names itself on the root window; in charge once it
    // manages a window and answers gestures.
    QVERIFY(QTest::qWaitFor([this] {
        return !windowProperty(rootWindow(), "_NET_SUPPORTING_WM_CHECK").isEmpty() || !windowManagerRuns();
    }, 30000));
    QVERIFY(windowManagerRuns());
    // A window mapped while it still starts may be lost (openbox drops it):
    // mapped again until one is managed. It stays, as the marker, out of the
    // way and never focused.
    m_marker.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    m_marker.setGeometry(1100, 900, 100, 60);
    marker = xcb_window_t(m_marker.winId());
    const auto managed = [] { return clients().contains(marker) && shown(marker); };
    for (int tries = 0; tries < 15 && !managed(); ++tries) {
        m_marker.hide();
        m_marker.show();
        if (QTest::qWaitFor(managed, 2000))
            break;
    }
    QVERIFY2(managed(), "no window was managed in 30 s");
    QVERIFY(windowManagerRuns());
    QVERIFY2(windowManagerCaughtUp(), "the window manager changes no window's _NET_WM_STATE");

    // Two workspaces at least, as a pager would ask for them.
    if (cardinal(rootWindow(), "_NET_NUMBER_OF_DESKTOPS") < 2)
        sendToRoot(rootWindow(), "_NET_NUMBER_OF_DESKTOPS", {2, 0, 0, 0, 0});
    QTRY_VERIFY_WITH_TIMEOUT(cardinal(rootWindow(), "_NET_NUMBER_OF_DESKTOPS") >= 2, 5000);
    QCOMPARE(currentDesktop(), 0u);
    // Some take seconds more to answer keys and buttons (mutter).
    const QString unanswered = m_gestures.byHand ? unansweredGesture() : QString();
    QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered));
    const xcb_window_t check = cardinal(rootWindow(), "_NET_SUPPORTING_WM_CHECK");
    std::printf("window manager: %s (%s)\n", qPrintable(m_name),
                textProperty(check, atom("_NET_WM_NAME")).constData());

    // Centred in the work area, where the window manager names one.
    const QList<quint32> workArea = windowProperty(rootWindow(), "_NET_WORKAREA");
    const QRect available = workArea.size() >= 4
                                ? QRect(workArea[0], workArea[1], workArea[2], workArea[3])
                                : QGuiApplication::primaryScreen()->geometry();
    m_centred = QRect(QPoint(), tessivarSize);
    m_centred.moveCenter(available.center());
}

void WindowManagerTest::cleanup()
{
    m_failed = m_failed || QTest::currentTestFailed();
    for (QProcess *process : {&m_second, &m_tessivar}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    m_ordinary.reset();
    m_cover.reset();
    QTRY_VERIFY(tessivarWindows().isEmpty());
    if (currentDesktop() != 0)
        QVERIFY(switchToDesktop(0));
}

void WindowManagerTest::cleanupTestCase()
{
    const bool ran = windowManagerRuns();
    for (QProcess *process : {&m_windowManager, &m_daemon}) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
    }
    // A compositor stops after the application has gone (main's order): with
    // its Xwayland gone first, Qt could not close its X display, and the
    // sanitizers took the display for a leak.
    if (m_failed || !ran)
        std::printf("%s said:\n%s\n", qPrintable(m_name),
                    (compositor ? compositor->output() : m_windowManager.readAll()).constData());
}

bool WindowManagerTest::windowManagerRuns()
{
    if (compositor ? compositor->runs() : m_windowManager.state() == QProcess::Running)
        return true;
    if (compositor) {
        qWarning("%s ended:\n%s", qPrintable(m_name), compositor->output().constData());
        return false;
    }
    qWarning("%s ended (status %d):\n%s", qPrintable(m_name), m_windowManager.exitCode(),
             m_windowManager.readAll().constData());
    return false;
}

// Drags the marker, and shows the second workspace by its key, until the
// window manager answers each; then shows the first again. Says what went
// unanswered.
QString WindowManagerTest::unansweredGesture()
{
    const auto answers = [](const std::function<bool()> &gesture, const std::function<bool()> &done) {
        for (int tries = 0; tries < 10; ++tries)
            if (gesture() && QTest::qWaitFor(done, 1000))
                return true;
        return false;
    };
    const QPoint from = geometry(marker).topLeft();
    if (!answers([this] { return drag(marker, m_gestures.dragModifier, {-20, -20}); },
                 [from] { return geometry(marker).topLeft() != from; }))
        return m_gestures.dragName + QStringLiteral(" moved no window");
    if (!answers([this] { return pressKeys(m_gestures.showSecondWorkspaceKey); },
                 [] { return currentDesktop() == 1; }))
        return m_gestures.showSecondWorkspaceKey + QStringLiteral(" showed no other workspace");
    return switchToDesktop(0) ? QString() : QStringLiteral("the first workspace was not shown again");
}

xcb_window_t WindowManagerTest::startTessivar()
{
    m_tessivar.setProcessChannelMode(QProcess::ForwardedChannels);
    m_tessivar.start(QStringLiteral(TESSIVAR_PROGRAM), QStringList());
    xcb_window_t window = 0;
    const bool appeared = QTest::qWaitFor([&window] {
        const QList<xcb_window_t> windows = tessivarWindows();
        window = windows.size() == 1 && shown(windows.constFirst()) ? windows.constFirst() : 0;
        return window != 0;
    }, 30000);
    if (!appeared)
        qWarning("Tessivar's window did not appear (process %s)",
                 m_tessivar.state() == QProcess::Running ? "running" : "ended");
    return window && windowManagerCaughtUp() ? window : 0;
}

xcb_window_t WindowManagerTest::showOrdinaryWindow(const QRect &at)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("ordinary"));
    window->setGeometry(at);
    window->show();
    const auto id = xcb_window_t(window->winId());
    std::unique_ptr<QWidget> &slot = m_ordinary ? m_cover : m_ordinary;
    slot = std::move(window);
    const bool managed = QTest::qWaitFor([id] { return clients().contains(id) && shown(id); }, 15000);
    if (!managed)
        qWarning("the ordinary window %u was not managed: %s", id, describe(id).constData());
    return managed && windowManagerCaughtUp() ? id : 0;
}

xcb_window_t WindowManagerTest::showWindow(bool tessivar)
{
    return tessivar ? startTessivar() : showOrdinaryWindow({150, 150, 374, 252});
}

void WindowManagerTest::opensCentredBorderlessFocusedOutOfTheTaskbar()
{
    const xcb_window_t window = startTessivar();
    QVERIFY(window);
    QTRY_COMPARE_WITH_TIMEOUT(geometry(window), m_centred, 5000);
    // Where the window manager says how wide its frame is, there is none.
    if (QTest::qWaitFor([window] { return !windowProperty(window, "_NET_FRAME_EXTENTS").isEmpty(); }, 3000))
        QCOMPARE(windowProperty(window, "_NET_FRAME_EXTENTS"), (QList<quint32>{0, 0, 0, 0}));
    else
        std::printf("%s sets no _NET_FRAME_EXTENTS\n", qPrintable(m_name));
    QVERIFY2(windowProperty(window, "_NET_WM_STATE").contains(atom("_NET_WM_STATE_SKIP_TASKBAR")),
             describe(window));
    // What the window manager allows: closing, and, where it reads the Motif
    // hints' functions (all but kwin), not moving.
    const QList<quint32> allowed = windowProperty(window, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY(allowed.contains(atom("_NET_WM_ACTION_CLOSE")));
    const bool movable = allowed.contains(atom("_NET_WM_ACTION_MOVE"));
    std::printf("%s allows moving Tessivar's window: %s\n", qPrintable(m_name), movable ? "yes" : "no");
    if (!m_name.startsWith(QLatin1String("kwin")))
        QVERIFY(!movable);

    // The keyboard focus, when a task bar or a click gives it.
    const xcb_window_t other = showOrdinaryWindow({100, 100, 200, 100});
    QVERIFY(other);
    QVERIFY(activate(other));
    QVERIFY2(activate(window), describe(window));
    const auto cookie = xcb_get_input_focus(connection());
    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(connection(), cookie, nullptr), &free);
    QVERIFY(focus);
    QCOMPARE(focus->focus, window);
}

void WindowManagerTest::move_data()
{
    addWindowColumn();
    QTest::addColumn<bool>("byKeyboard");
    const Gestures gestures = gesturesOf(qEnvironmentVariable("TESSIVAR_WINDOW_MANAGER"));
    for (const auto &[kind, tessivar] : windowKinds) {
        QTest::addRow("%s, %s", kind, qPrintable(gestures.dragName)) << tessivar << false;
        QTest::addRow("%s, %s", kind, qPrintable(gestures.keyboardMoveName)) << tessivar << true;
    }
}

// The window manager's own ways to move a window leave Tessivar's where it
// was put, though it may be moved for a moment and put back.
void WindowManagerTest::move()
{
    QFETCH(bool, tessivar);
    QFETCH(bool, byKeyboard);
    if (!m_gestures.byHand)
        QSKIP("nothing the test sends reaches the compositor's gestures");

    const xcb_window_t window = showWindow(tessivar);
    QVERIFY(window);
    QVERIFY2(activate(window), describe(window)); // the keys act on the active window
    const QPoint before = geometry(window).topLeft();
    QByteArray shownBefore;
    const bool keysChecked = tessivar && byKeyboard && m_gestures.keyboardMoveBegins;
    if (keysChecked) {
        QVERIFY(fillAmountAndFocusTabs());
        QVERIFY(windowManagerCaughtUp());
        // Settled once two looks in a row agree.
        const auto settled = [&shownBefore, window] {
            const QByteArray now = pixels(window);
            return std::exchange(shownBefore, now) == now && !now.isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 5000);
    }

    const QPoint by(-100, -100);
    QString happened;
    if (byKeyboard)
        happened = keyboardMove(window, m_gestures, by);
    else
        QVERIFY(drag(window, m_gestures.dragModifier, by));
    QVERIFY(windowManagerCaughtUp());
    if (tessivar) {
        QTRY_COMPARE_WITH_TIMEOUT(geometry(window).topLeft(), m_centred.topLeft(), 3000);
        // No key of the move reached the page: the same page, the amount kept.
        if (keysChecked)
            QTRY_VERIFY2_WITH_TIMEOUT(pixels(window) == shownBefore,
                                      "keys of the move changed what the window shows", 3000);
    } else {
        QVERIFY2(happened.isEmpty(), qPrintable(happened));
        QTRY_VERIFY2_WITH_TIMEOUT(geometry(window).x() < before.x() && geometry(window).y() < before.y(),
                                  "the gesture moved nothing: " + describe(window), 5000);
    }
    const QPoint shift = geometry(window).topLeft() - before;
    std::printf("%s: moved by (%d, %d)%s\n", QTest::currentDataTag(), shift.x(), shift.y(),
                happened.isEmpty() ? "" : qPrintable("; " + happened));
}

enum class Sending { None, PagerMessage, Key };

void WindowManagerTest::workspaces_data()
{
    addWindowColumn();
    QTest::addColumn<Sending>("sending");
    const Gestures gestures = gesturesOf(qEnvironmentVariable("TESSIVAR_WINDOW_MANAGER"));
    for (const auto &[kind, tessivar] : windowKinds) {
        QTest::addRow("%s, the second workspace shown and the first again", kind)
            << tessivar << Sending::None;
        QTest::addRow("%s, sent to the second by a pager", kind) << tessivar << Sending::PagerMessage;
        if (!gestures.sendToSecondWorkspaceKey.isEmpty())
            QTest::addRow("%s, sent to the second by %s", kind, qPrintable(gestures.sendToSecondWorkspaceKey))
                << tessivar << Sending::Key;
    }
}

// Tessivar's window is on whichever workspace is shown, whatever is sent to
// the window; an ordinary one is on one workspace, which shows the gestures
// and the switch work.
void WindowManagerTest::workspaces()
{
    QFETCH(bool, tessivar);
    QFETCH(Sending, sending);

    const xcb_window_t window = showWindow(tessivar);
    QVERIFY(window);
    QVERIFY2(activate(window), describe(window));
    if (sending == Sending::PagerMessage)
        sendToRoot(window, "_NET_WM_DESKTOP", {1, fromPager, 0, 0, 0});
    else if (sending == Sending::Key && !m_gestures.byHand)
        QSKIP("nothing the test sends reaches the compositor's keys");
    else if (sending == Sending::Key)
        QVERIFY(pressKeys(m_gestures.sendToSecondWorkspaceKey));
    QVERIFY(windowManagerCaughtUp());
    if (!tessivar && sending != Sending::None) // a key may take the workspace shown along
        QTRY_VERIFY2_WITH_TIMEOUT(desktopOf(window) == 1,
                                  "not sent to the second workspace: " + describe(window), 5000);
    std::printf("%s: sent, %s\n", QTest::currentDataTag(), describe(window).constData());

    QVERIFY(switchToDesktop(1));
    const bool shownOnSecond = tessivar || sending != Sending::None;
    QTRY_VERIFY2_WITH_TIMEOUT(shown(window) == shownOnSecond,
                              "on the second workspace: " + describe(window), 3000);
    QVERIFY(switchToDesktop(0));
    const bool shownOnFirst = tessivar || sending == Sending::None;
    QTRY_VERIFY2_WITH_TIMEOUT(shown(window) == shownOnFirst,
                              "on the first workspace again: " + describe(window), 3000);
    if (tessivar)
        QVERIFY2(desktopOf(window) == 0 || desktopOf(window) == allDesktops, describe(window));
}

void WindowManagerTest::fullScreenAndMaximise_data()
{
    addWindowColumn();
    QTest::addColumn<QByteArrayList>("states");
    for (const auto &[kind, tessivar] : windowKinds) {
        QTest::addRow("%s, full screen", kind) << tessivar
                                               << QByteArrayList{"_NET_WM_STATE_FULLSCREEN"};
        QTest::addRow("%s, maximised", kind)
            << tessivar << QByteArrayList{"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};
    }
}

// Asked as a task bar asks, the window manager makes an ordinary window full
// screen or maximised; Tessivar's keeps its size and place.
void WindowManagerTest::fullScreenAndMaximise()
{
    QFETCH(bool, tessivar);
    QFETCH(QByteArrayList, states);

    const xcb_window_t window = showWindow(tessivar);
    QVERIFY(window);
    const QRect before = geometry(window);
    constexpr quint32 add = 1;
    sendToRoot(window, "_NET_WM_STATE",
               {add, atom(states.value(0)), states.size() > 1 ? atom(states.value(1)) : 0, fromPager, 0});
    QVERIFY(windowManagerCaughtUp());
    if (tessivar) {
        QTRY_COMPARE_WITH_TIMEOUT(geometry(window), m_centred, 3000);
    } else {
        QTRY_VERIFY2_WITH_TIMEOUT(geometry(window).width() > before.width()
                                      && geometry(window).height() > before.height(),
                                  "it did not grow: " + describe(window), 5000);
    }
    std::printf("%s: %s\n", QTest::currentDataTag(), describe(window).constData());
}

// A second start, while another window has the focus, brings the running
// Tessivar up with the focus, and ends.
void WindowManagerTest::secondStartRaisesTheFirst()
{
    const xcb_window_t window = startTessivar();
    QVERIFY(window);
    const xcb_window_t cover = showOrdinaryWindow(m_centred.adjusted(-40, -40, 40, 40));
    QVERIFY(cover);
    QVERIFY(activate(cover));
    const auto stackedAbove = [](xcb_window_t upper, xcb_window_t lower) {
        const QList<xcb_window_t> stacking = clients("_NET_CLIENT_LIST_STACKING"); // bottom first
        return stacking.indexOf(upper) > stacking.indexOf(lower);
    };
    QTRY_VERIFY(stackedAbove(cover, window));

    m_second.setProcessChannelMode(QProcess::ForwardedChannels);
    m_second.start(QStringLiteral(TESSIVAR_PROGRAM), QStringList());
    const bool ended = m_second.waitForFinished(10000);
    QVERIFY(windowManagerCaughtUp());
    const auto windows = [] { return QByteArray::number(tessivarWindows().size()); };
    QVERIFY2(ended, "the second start still runs after 10 s; Tessivar windows: " + windows());
    QCOMPARE(m_second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_second.exitCode(), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(activeWindow() == window,
                              "not active: " + describe(window) + "; active: " + describe(activeWindow()),
                              5000);
    QTRY_VERIFY2(stackedAbove(window, cover), "below the window that covered it");
    QTRY_VERIFY2(tessivarWindows().size() == 1, "Tessivar windows: " + windows());
}

// Asked for its version while it runs, the program prints it and ends, and
// leaves the running window alone.
void WindowManagerTest::versionWhileRunning()
{
    QVERIFY(startTessivar());
    QProcess version;
    version.start(QStringLiteral(TESSIVAR_PROGRAM), {QStringLiteral("--version")});
    QVERIFY(version.waitForFinished(10000));
    QCOMPARE(version.exitStatus(), QProcess::NormalExit);
    QCOMPARE(version.exitCode(), 0);
    QCOMPARE(version.readAllStandardOutput(), QByteArray("tessivar " TESSIVAR_VERSION "\n"));
    QVERIFY(windowManagerCaughtUp());
    QCOMPARE(tessivarWindows().size(), 1);
}

// A Wayland compositor (TESSIVAR_WAYLAND_DISPLAY names its socket) starts
// first: the test is a client of its Xwayland.
int main(int argc, char **argv)
{
    WaylandCompositor wayland;
    if (const QByteArray socket = qgetenv("TESSIVAR_WAYLAND_DISPLAY"); !socket.isEmpty()) {
        const QString home = qEnvironmentVariable("HOME");
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
        qputenv("KDE_DEBUG", "1"); // a crash ends kwin
        qputenv("KWIN_COMPOSE", "Q"); // it always composites on Wayland: in software
        qputenv("KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1"); // its fake input, for kwin 6
        const QString failed = wayland.start(
            QProcess::splitCommand(qEnvironmentVariable("TESSIVAR_WINDOW_MANAGER_COMMAND")), socket,
            home + QStringLiteral("/compositor.log"));
        if (!failed.isEmpty()) {
            // Nothing of the program has run yet: the compositor could not
            // be brought up here, which says nothing of the window.
            std::printf("skipped: the compositor did not start: %s\n%s\n", qPrintable(failed),
                        wayland.output().constData());
            return 77;
        }
        compositor = &wayland;
#if defined(__SANITIZE_ADDRESS__)
        // Qt keeps the pointer device a compositor adds while it runs (the
        // fake input's) past its own end. That is Qt's, not the window's:
        // the program under test runs, and is checked, in its own process.
        __lsan_disable();
#endif
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowManagerTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window_manager.moc"
