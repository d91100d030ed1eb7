// The Linux desktop: X11 through xcb (XWayland in a Wayland session), glibc.
#include "platform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>

namespace tessivar::platform {

namespace {

// Whether the X server that DISPLAY names answers a connection; if not, why.
bool x11ServerAnswers(QString *whyNot)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        *whyNot = QStringLiteral("DISPLAY is not set");
        return false;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!answers) {
        *whyNot = QStringLiteral("no X server answers at DISPLAY=%1").arg(display);
        return false;
    }
    return true;
}

// The connection of a running QApplication on X11; null on another platform,
// which may answer for X11 without a connection.
xcb_connection_t *qtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The Motif hints a window manager reads for what it may do with a window.
struct MotifHints
{
    uint32_t flags;
    uint32_t functions;
    uint32_t decorations;
    int32_t inputMode;
    uint32_t status;
};
constexpr uint32_t motifFunctionsFlag = 1U << 0;
constexpr uint32_t motifDecorationsFlag = 1U << 1;
constexpr uint32_t motifCloseFunction = 1U << 5;

// _NET_WM_DESKTOP's value for a window shown on every workspace.
constexpr uint32_t allWorkspaces = 0xFFFFFFFF;

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// A client message to the root window, as the window manager takes requests
// about a window it manages.
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, const char *request,
                      std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = internAtom(connection, request);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

// Keeps watched windows where they were first shown, at their size, and on
// every workspace, whatever a window manager lets its user do to windows in
// general: move one with a modifier and a drag, or from its window menu;
// send it to one workspace.
//
// A window moved away is asked back at once. A window manager busy with a
// drag or a keyboard move leaves such requests for later, so the window is
// asked back again when the gesture's grab ends, and a full-screen one when
// its state changes. A window manager that answers the request by leaving
// the window where it is wins: the window is not asked back from there again
// until the next gesture ends, so nothing jumps to and fro. The same for a workspace: asked once for each
// workspace it was sent to.
class KeepInPlaceFilter final : public QAbstractNativeEventFilter
{
public:
    explicit KeepInPlaceFilter(xcb_connection_t *connection)
        : m_connection(connection), m_root(rootOf(connection)),
          m_workspaceAtom(internAtom(connection, "_NET_WM_DESKTOP")),
          m_stateAtom(internAtom(connection, "_NET_WM_STATE"))
    {
    }

    // HOME is in the X server's pixels.
    void watch(xcb_window_t window, const QRect &home)
    {
        m_windows.insert(window, Watched{home, {}, false, allWorkspaces});
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY:
            keepHome(reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window, false);
            break;
        // The pointer back in the window, as when a drag lets go of it; a
        // keyboard move letting go of the keys.
        case XCB_ENTER_NOTIFY:
            keepHome(reinterpret_cast<const xcb_enter_notify_event_t *>(event)->event, true);
            break;
        case XCB_FOCUS_IN: {
            const auto *focus = reinterpret_cast<const xcb_focus_in_event_t *>(event);
            if (focus->mode == XCB_NOTIFY_MODE_UNGRAB)
                keepHome(focus->event, true);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->atom == m_workspaceAtom)
                keepOnEveryWorkspace(change->window);
            else if (change->atom == m_stateAtom) // out of full screen, say: asked back again
                keepHome(change->window, true);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    struct Watched
    {
        QRect home;
        std::optional<QRect> askedBackFrom;
        bool windowManagerInsists = false;
        uint32_t workspaceRefused = allWorkspaces;
    };

    void keepHome(xcb_window_t window, bool gestureEnded)
    {
        const auto found = m_windows.find(window);
        if (found == m_windows.end() || !isViewable(window))
            return; // minimised, say: left so
        Watched &watched = *found;
        const QRect now = geometryOf(window);
        if (now == watched.home || now.isEmpty()) {
            watched.askedBackFrom.reset();
            watched.windowManagerInsists = false;
            return;
        }
        if (gestureEnded)
            watched.windowManagerInsists = false;
        else if (watched.askedBackFrom == now)
            watched.windowManagerInsists = true;
        if (watched.windowManagerInsists)
            return;
        watched.askedBackFrom = now;
        const uint32_t values[] = {uint32_t(watched.home.x()), uint32_t(watched.home.y()),
                                   uint32_t(watched.home.width()), uint32_t(watched.home.height())};
        xcb_configure_window(m_connection, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(m_connection);
    }

    void keepOnEveryWorkspace(xcb_window_t window)
    {
        const auto found = m_windows.find(window);
        if (found == m_windows.end())
            return;
        const uint32_t workspace = workspaceOf(window);
        uint32_t &refused = found->workspaceRefused;
        const bool askAgain = workspace != allWorkspaces && workspace != refused;
        refused = workspace;
        if (askAgain)
            askWindowManager(m_connection, window, "_NET_WM_DESKTOP", {allWorkspaces, 2});
    }

    // Where the window is on the screen, and its size, in the X server's pixels.
    QRect geometryOf(xcb_window_t window) const
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> size(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
            &free);
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> place(
            xcb_translate_coordinates_reply(
                m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0),
                nullptr),
            &free);
        if (!size || !place)
            return {};
        return {place->dst_x, place->dst_y, size->width, size->height};
    }

    bool isViewable(xcb_window_t window) const
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> attributes(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr),
            &free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    uint32_t workspaceOf(xcb_window_t window) const
    {
        const auto cookie = xcb_get_property(m_connection, 0, window, m_workspaceAtom,
                                             XCB_ATOM_CARDINAL, 0, 1);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
            return allWorkspaces; // withdrawn: nothing to ask for
        return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_workspaceAtom;
    xcb_atom_t m_stateAtom;
    QHash<xcb_window_t, Watched> m_windows;
};

// The selection that the running Tessivar's window owns on its X display. The
// X server drops the ownership when the program ends, however it ends, so no
// trace of a crashed run can stop a new start.
constexpr char runningWindowSelection[] = "TESSIVAR_RUNNING_WINDOW";

// The X server's present time, as an event reports it: the time stamp a
// window manager wants on a request to activate a window.
xcb_timestamp_t serverTime(xcb_connection_t *connection)
{
    const xcb_window_t probe = xcb_generate_id(connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, rootOf(connection), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool found = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        if (found)
            time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
        free(event);
        if (found)
            break;
    }
    xcb_destroy_window(connection, probe);
    return time;
}

// The X server's resource database, as xrdb or the desktop's settings daemon
// put it on the root window; empty without an X server.
QByteArray xResources()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER,
                                         XCB_ATOM_STRING, 0, 1 << 16);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &free);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The whole number a resource line such as "Xcursor.size:\t24" gives, or 0.
int resourceValue(const QByteArray &resources, const QByteArray &name)
{
    for (const QByteArray &line : resources.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed() == name)
            return std::atoi(line.mid(colon + 1).trimmed().constData());
    }
    return 0;
}

// Unset, the platform is Qt's default on a Linux desktop, X11.
bool windowSystemIsX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.split(':').constFirst() == "xcb";
}

} // namespace

bool prepareWindowSystem(QString *whyNot)
{
    // In a Wayland session the program runs on X11 through XWayland, on
    // purpose: a borderless, centred window kept out of the task bar is
    // something a window asks of an X11 window manager; a Wayland compositor
    // places and decorates windows itself. A platform the user chose with
    // QT_QPA_PLATFORM is kept.
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    if (!windowSystemIsX11())
        return true; // another platform the user chose (offscreen, for one) needs no X server
    if (x11ServerAnswers(whyNot))
        return true;
    whyNot->append(QStringLiteral("; it needs an X server, or XWayland in a Wayland session"));
    return false;
}

// X11 has no window flags for these; the window asks the window manager and
// the task bar before it is first mapped. Through _NET_WM_STATE it stays out
// of the task bar and pager (Qt keeps these states when it adds its own on
// showing the window); through the Motif hints, which Qt writes with the
// decorations only, it allows closing and nothing else.
void keepInPlaceOutOfTaskbar(QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t states[] = {
        internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
        internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"),
        internAtom(connection, "_NET_WM_STATE_STICKY"),
    };
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(std::size(states)), states);
    // On every workspace: with no task-bar or pager entry, a window left on
    // another workspace would be lost to its user.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                        internAtom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &allWorkspaces);
    static KeepInPlaceFilter keepInPlace(connection);
    static const bool filtering = (qGuiApp->installNativeEventFilter(&keepInPlace), true);
    Q_UNUSED(filtering);
    // Where Qt is about to show it, in the X server's pixels.
    const qreal ratio = window->devicePixelRatio();
    keepInPlace.watch(id, QRectF(QPointF(window->pos()) * ratio, QSizeF(window->size()) * ratio)
                              .toRect());

    const xcb_atom_t motif = internAtom(connection, "_MOTIF_WM_HINTS");
    const MotifHints hints{motifFunctionsFlag | motifDecorationsFlag, motifCloseFunction, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, &hints);
    xcb_flush(connection);
}

bool bringRunningWindowForward()
{
    if (!windowSystemIsX11())
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto cookie = xcb_get_selection_owner(connection,
                                                internAtom(connection, runningWindowSelection));
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> reply(
        xcb_get_selection_owner_reply(connection, cookie, nullptr), &free);
    const xcb_window_t running = reply ? reply->owner : xcb_window_t(XCB_NONE);
    if (running != XCB_NONE) {
        // As a pager asks on a click on a window's entry: the user asked for
        // the window, so no focus-stealing prevention holds it back. The
        // window manager raises it, and brings it back from minimised.
        constexpr uint32_t fromPager = 2;
        askWindowManager(connection, running, "_NET_ACTIVE_WINDOW",
                         {fromPager, serverTime(connection), 0});
    }
    xcb_disconnect(connection);
    return running != XCB_NONE;
}

bool claimRunningWindow(QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return true; // no X display to share
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t selection = internAtom(connection, runningWindowSelection);
    // Held alone: of two starts at once, one claims and the other sees it.
    xcb_grab_server(connection);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &free);
    const bool unclaimed = owner && (owner->owner == XCB_NONE || owner->owner == id);
    if (unclaimed)
        xcb_set_selection_owner(connection, id, selection, XCB_CURRENT_TIME);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    return unclaimed;
}

// As the X cursor library finds it for every themed cursor: XCURSOR_SIZE;
// else the X server's resource Xcursor.size; else 16 pixels at the resource
// Xft.dpi's 72nds of an inch.
int desktopPointerSize()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("XCURSOR_SIZE", &ok);
    if (ok && fromEnvironment > 0)
        return fromEnvironment;
    const QByteArray resources = xResources();
    if (const int size = resourceValue(resources, "Xcursor.size"); size > 0)
        return size;
    if (const int dpi = resourceValue(resources, "Xft.dpi"); dpi > 0)
        return dpi * 16 / 72;
    return 0;
}

// glibc keeps much of a dropped long text's memory in its heap.
void returnFreedMemory()
{
    malloc_trim(0);
}

QStringList dialogFamilies()
{
    return {
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Microsoft YaHei"),
        QStringLiteral("SimHei"),
    };
}

} // namespace tessivar::platform
