#pragma once

#include <QCursor>

namespace tessivar {

// The exit label's cursor: its smooth drawing on high-density screens, else
// the 16-colour image, 16x16 or 32x32, nearer the size the desktop draws its
// pointer at (in device pixels).
[[nodiscard]] QCursor exitCursor(qreal devicePixelRatio, int desktopCursorSize);

} // namespace tessivar
