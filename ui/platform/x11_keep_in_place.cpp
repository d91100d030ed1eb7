#include "x11_keep_in_place.h"

#include "x11_move_keys.h"
#include "x11_requests.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>

#include <optional>

namespace tessivar::platform::x11 {

namespace {

// Keeps watched windows where they were first shown, at their size, and on
// every workspace, whatever a window manager lets its user do to windows in
// general: move one with a modifier and a drag, or from its window menu;
// send it to one workspace.
//
// A window moved away is asked back at once, and any move the window manager
// runs on it is cancelled first: one busy with a drag or a keyboard move
// drops requests to move the window. A move the window manager keeps on
// anyway is dropped when the gesture's grab ends, so the window is asked
// back again then, and a full-screen one when its state changes. Under
// Xwayland the end of a keyboard move shows no grab at all, and the window
// would stay moved until the pointer next crossed it. A window manager that
// answers the request by leaving the window where it is wins: the window is
// not asked back from there again until the next gesture ends, so nothing
// jumps to and fro. The same for a
// workspace: the window asks once for each workspace it was sent to. The
// keys of a keyboard move cut short are held back (x11_move_keys.cpp).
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
        constexpr uint32_t cancelMove = 11, fromApplication = 1;
        askWindowManager(m_connection, window, "_NET_WM_MOVERESIZE",
                         {0, 0, cancelMove, 0, fromApplication});
        // Moved at its size while it has the keys: perhaps from the keyboard.
        if (now.size() == watched.home.size() && hasKeyboardFocus(window))
            holdBackMoveKeys(m_connection);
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
        Reply<xcb_get_geometry_reply_t> size(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr),
            &free);
        Reply<xcb_translate_coordinates_reply_t> place(
            xcb_translate_coordinates_reply(
                m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0),
                nullptr),
            &free);
        if (!size || !place)
            return {};
        return {place->dst_x, place->dst_y, size->width, size->height};
    }

    bool hasKeyboardFocus(xcb_window_t window) const
    {
        Reply<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr),
            &free);
        return focus && focus->focus == window;
    }

    bool isViewable(xcb_window_t window) const
    {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr),
            &free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // Withdrawn, without a workspace: nothing to ask for.
    uint32_t workspaceOf(xcb_window_t window) const
    {
        return singleValueProperty(m_connection, window, m_workspaceAtom, XCB_ATOM_CARDINAL)
            .value_or(allWorkspaces);
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_workspaceAtom;
    xcb_atom_t m_stateAtom;
    QHash<xcb_window_t, Watched> m_windows;
};

} // namespace

void keepInPlace(xcb_connection_t *connection, xcb_window_t window, const QRect &home)
{
    static KeepInPlaceFilter filter(connection);
    static const bool filtering = (qGuiApp->installNativeEventFilter(&filter), true);
    Q_UNUSED(filtering);
    filter.watch(window, home);
}

} // namespace tessivar::platform::x11
