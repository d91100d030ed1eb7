#pragma once

class QScreen;

namespace tessivar {

// The size, in device pixels, at which the desktop draws its pointer: what
// the desktop says (on X11 as the X cursor library finds it: XCURSOR_SIZE,
// the resource Xcursor.size, or 16 pixels at the resource Xft.dpi); else a
// 48th of the screen's smaller side.
[[nodiscard]] int desktopCursorSize(const QScreen &screen);

} // namespace tessivar
