// The window under a real window manager that honours what windows ask for:
// openbox, started by the test on its private X server. A person cannot move
// the window, by Alt+drag or by a keyboard move; an ordinary window beside it
// moves under the same gestures, which shows the gestures work. The window
// stays borderless, out of the task bar and able to take the focus.
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QtTest>

#include <QProcess>
#include <QScreen>

#include "tests/support/x11_properties.h"

#include <memory>

using namespace x11;

namespace {

// Where the window's top-left corner is on the screen, as the X server says.
QPoint onScreen(const QWidget *window)
{
    const auto cookie = xcb_translate_coordinates(connection(), xcb_window_t(window->winId()),
                                                  rootWindow(), 0, 0);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> reply(
        xcb_translate_coordinates_reply(connection(), cookie, nullptr), &free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit
           && tool.exitCode() == 0;
}

// Holds Alt and drags the window by a point inside it, in small steps with
// pauses, as a hand would: a loaded machine must not turn it into a click.
bool altDrag(const QWidget *window, QPoint by)
{
    const QPoint from = onScreen(window) + QPoint(window->width() / 2, window->height() - 12);
    QStringList steps{"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()),
                      "keydown", "alt", "sleep", "0.2", "mousedown", "1", "sleep", "0.3"};
    constexpr int stepCount = 5;
    for (int i = 1; i <= stepCount; ++i) {
        const QPoint at = from + by * i / stepCount;
        steps << "mousemove" << "--sync" << QString::number(at.x()) << QString::number(at.y())
              << "sleep" << "0.1";
    }
    steps << "sleep" << "0.3" << "mouseup" << "1" << "keyup" << "alt";
    return xdotool(steps);
}

// Asks the window manager for a keyboard move, as a task bar's menu does
// (_NET_WM_MOVERESIZE), then presses the arrow keys and Return.
bool keyboardMove(const QWidget *window, QPoint by)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window->winId());
    event.type = atom("_NET_WM_MOVERESIZE");
    constexpr quint32 moveByKeyboard = 10;
    const QPoint at = onScreen(window);
    event.data.data32[0] = quint32(at.x());
    event.data.data32[1] = quint32(at.y());
    event.data.data32[2] = moveByKeyboard;
    event.data.data32[3] = 0;
    event.data.data32[4] = 2; // from a pager or task bar
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection());
    QTest::qWait(300);
    QStringList keys{"key", "--delay", "50"};
    for (int i = 0; i < std::abs(by.x()) / 10; ++i)
        keys << (by.x() > 0 ? "Right" : "Left");
    for (int i = 0; i < std::abs(by.y()) / 10; ++i)
        keys << (by.y() > 0 ? "Down" : "Up");
    keys << "Return";
    return xdotool(keys);
}

} // namespace

class WindowManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void moves_data();
    void moves();
    void staysBorderlessFocusableAndOutOfTheTaskbar();

private:
    QProcess m_windowManager;
};

void WindowManagerTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), "xcb");
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(m_windowManager.waitForStarted(), "openbox (Debian package openbox) did not start");
    // Running once it names itself on the root window.
    QTRY_VERIFY_WITH_TIMEOUT(!windowProperty(rootWindow(), "_NET_SUPPORTING_WM_CHECK").isEmpty(), 10000);
    QTest::qWait(500); // and has taken charge of the screen
    QProcess probe;
    probe.start(QStringLiteral("xdotool"), {QStringLiteral("version")});
    QVERIFY2(probe.waitForFinished() && probe.exitCode() == 0, "xdotool (Debian package) missing");
}

void WindowManagerTest::cleanupTestCase()
{
    m_windowManager.terminate();
    m_windowManager.waitForFinished();
}

void WindowManagerTest::moves_data()
{
    QTest::addColumn<bool>("tessivar"); // or an ordinary window beside it
    QTest::addColumn<bool>("byKeyboard");

    QTest::newRow("an ordinary window, Alt+drag") << false << false;
    QTest::newRow("an ordinary window, keyboard move") << false << true;
    QTest::newRow("Tessivar, Alt+drag") << true << false;
    QTest::newRow("Tessivar, keyboard move") << true << true;
}

void WindowManagerTest::moves()
{
    QFETCH(bool, tessivar);
    QFETCH(bool, byKeyboard);

    std::unique_ptr<QWidget> window;
    if (tessivar) {
        window = tessivar::showMainWindow();
    } else {
        window = std::make_unique<QWidget>();
        window->resize(374, 252);
        window->move(450, 400);
        window->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), 15000));
    QTest::qWait(300); // placed and framed by the window manager
    const QPoint before = onScreen(window.get());

    const QPoint by(-100, -100);
    QVERIFY(byKeyboard ? keyboardMove(window.get(), by) : altDrag(window.get(), by));
    // An ordinary window gets there in time; Tessivar's is given a second to move.
    if (!tessivar)
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(window.get()) != before, 5000);
    QTest::qWait(1000);
    const QPoint shift = onScreen(window.get()) - before;
    std::printf("%s: moved by (%d, %d)\n", QTest::currentDataTag(), shift.x(), shift.y());
    if (tessivar)
        QCOMPARE(shift, QPoint());
    else
        QVERIFY2(shift.x() < 0 && shift.y() < 0, "the gesture moved nothing"); // up and left
}

void WindowManagerTest::staysBorderlessFocusableAndOutOfTheTaskbar()
{
    const auto window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto id = xcb_window_t(window->winId());
    QTRY_VERIFY(!windowProperty(id, "_NET_FRAME_EXTENTS").isEmpty());
    QCOMPARE(windowProperty(id, "_NET_FRAME_EXTENTS"), (QList<quint32>{0, 0, 0, 0}));
    const QList<quint32> states = windowProperty(id, "_NET_WM_STATE");
    QVERIFY(states.contains(atom("_NET_WM_STATE_SKIP_TASKBAR")));
    // What the window manager allows: closing, and not moving.
    const QList<quint32> allowed = windowProperty(id, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY(allowed.contains(atom("_NET_WM_ACTION_CLOSE")));
    QVERIFY(!allowed.contains(atom("_NET_WM_ACTION_MOVE")));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

QTEST_MAIN(WindowManagerTest)
#include "tst_window_manager.moc"
