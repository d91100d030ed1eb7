#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessivar {

// Where a tip of `tip`'s size goes so that it covers nothing of `keepClear`
// (in the screen's coordinates): under it, left-aligned with it, where the
// screen has room; above it where only there it has; otherwise on the side
// with more room, kept on the screen.
[[nodiscard]] QPoint tipPlaceClearOf(const QSize &tip, const QRect &keepClear,
                                     const QRect &screen);

} // namespace tessivar
