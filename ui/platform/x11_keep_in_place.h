#pragma once

#include <QRect>

#include <xcb/xcb.h>

namespace tessivar::platform::x11 {

// _NET_WM_DESKTOP's value for a window shown on every workspace.
constexpr uint32_t allWorkspaces = 0xFFFFFFFF;

// Keeps the window WINDOW at HOME, in the X server's pixels, at its size and
// on every workspace, from now on (see x11_keep_in_place.cpp).
void keepInPlace(xcb_connection_t *connection, xcb_window_t window, const QRect &home);

} // namespace tessivar::platform::x11
