#include "tip_placement.h"

#include <algorithm>

namespace tessivar {

namespace {

// Room between the tip and what it stays clear of.
constexpr int gap = 3;

} // namespace

QPoint tipPlaceClearOf(const QSize &tip, const QRect &keepClear, const QRect &screen)
{
    const int below = keepClear.bottom() + 1 + gap;
    const int above = keepClear.top() - gap - tip.height();
    const int roomBelow = screen.bottom() + 1 - below;
    const int roomAbove = keepClear.top() - gap - screen.top();
    int y = below;
    if (roomBelow < tip.height())
        y = roomAbove >= tip.height() || roomAbove > roomBelow ? above : below;
    // Wider or taller than the screen: its start shows.
    y = std::max(screen.top(), std::min(y, screen.bottom() + 1 - tip.height()));
    const int x = std::max(screen.left(),
                           std::min(keepClear.left(), screen.right() + 1 - tip.width()));
    return {x, y};
}

} // namespace tessivar
