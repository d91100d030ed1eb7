#pragma once

#include <xcb/xcb.h>

namespace tessivar::platform::x11 {

// From now until the move ends, the keys of a window manager's keyboard move
// that the program has just cut short reach no control (see x11_move_keys.cpp).
void holdBackMoveKeys(xcb_connection_t *connection);

} // namespace tessivar::platform::x11
