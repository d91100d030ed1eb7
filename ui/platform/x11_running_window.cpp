// One Tessivar at a time on an X display.
#include "x11_running_window.h"

#include "x11_requests.h"

#include <QWidget>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <optional>

namespace tessivar::platform::x11 {

namespace {

// The selection that the running Tessivar's window owns on its X display. The
// X server drops the ownership when the program ends, however it ends, so no
// trace of a crashed run can stop a new start.
constexpr char runningWindowSelection[] = "TESSIVAR_RUNNING_WINDOW";

xcb_window_t activeWindow(xcb_connection_t *connection, xcb_atom_t activeAtom)
{
    return singleValueProperty(connection, rootOf(connection), activeAtom, XCB_ATOM_WINDOW)
        .value_or(XCB_NONE);
}

// The window that owns the selection (XCB_NONE where none does); nothing
// without an answer.
std::optional<xcb_window_t> ownerOf(xcb_connection_t *connection, xcb_atom_t selection)
{
    Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &free);
    if (!reply)
        return std::nullopt;
    return reply->owner;
}

// Whether WINDOW becomes the active one within the time given.
bool becomesActive(xcb_connection_t *connection, xcb_atom_t activeAtom, xcb_window_t window,
                   std::chrono::milliseconds longest)
{
    const auto end = std::chrono::steady_clock::now() + longest;
    pollfd connectionFd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (activeWindow(connection, activeAtom) != window) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(&connectionFd, 1, int(left.count())) <= 0)
            return false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
            free(event); // a property of the root changed: look again
    }
    return true;
}

// As a pager asks on a click on a window's entry: the user asked for the
// window, so no focus-stealing prevention holds it back. The window manager
// raises it, and brings it back from minimised. KWin and mutter were seen to
// drop such a request now and then when the asking connection closed at
// once, so this waits until the window is active, and asks again if it is
// not, a few times at most.
void activate(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t activeAtom = internAtom(connection, "_NET_ACTIVE_WINDOW");
    const uint32_t watchProperties = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, rootOf(connection), XCB_CW_EVENT_MASK,
                                 &watchProperties);
    constexpr uint32_t fromPager = 2;
    for (int attempt = 0; attempt < 3; ++attempt) {
        askWindowManager(connection, window, "_NET_ACTIVE_WINDOW", {fromPager, XCB_CURRENT_TIME, 0});
        if (becomesActive(connection, activeAtom, window, std::chrono::milliseconds(300)))
            return;
    }
}

} // namespace

bool bringRunningWindowForward()
{
    if (!windowSystemIsX11())
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t running =
        ownerOf(connection, internAtom(connection, runningWindowSelection)).value_or(XCB_NONE);
    if (running != XCB_NONE)
        activate(connection, running);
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
    const std::optional<xcb_window_t> owner = ownerOf(connection, selection);
    const bool unclaimed = owner && (*owner == XCB_NONE || *owner == id);
    if (unclaimed)
        xcb_set_selection_owner(connection, id, selection, XCB_CURRENT_TIME);
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    return unclaimed;
}

} // namespace tessivar::platform::x11
