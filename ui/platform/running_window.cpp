// One Tessivar at a time for a user on a desktop, by whichever means the
// window system gives: a selection on an X display, a lock and a socket on
// Wayland, where a window cannot see other programs' windows.
#include "platform.h"

#include "local_running_window.h"
#include "wayland_display.h"
#include "x11_requests.h"
#include "x11_running_window.h"

namespace tessivar::platform {

bool bringRunningWindowForward()
{
    if (x11::windowSystemIsX11())
        return x11::bringRunningWindowForward();
    if (wayland::chosen())
        return local::bringRunningWindowForward(wayland::displayName());
    return false; // a platform with no desktop to share (offscreen, for one)
}

bool claimRunningWindow(QWidget *window)
{
    if (x11::qtConnection())
        return x11::claimRunningWindow(window);
    if (wayland::chosen())
        return local::claimRunningWindow(window, wayland::displayName());
    return true;
}

} // namespace tessivar::platform
