#pragma once

class QScreen;

namespace tessivar {

// The size, in device pixels, at which the desktop draws its pointer, found
// as the X cursor library finds it for every themed cursor: XCURSOR_SIZE;
// else the X server's resource Xcursor.size; else 16 pixels at the
// resource Xft.dpi's 72nds of an inch; else a 48th of the screen's smaller
// side.
[[nodiscard]] int desktopCursorSize(const QScreen &screen);

} // namespace tessivar
