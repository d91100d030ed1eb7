#pragma once

#include <QRect>

namespace tessivar {

// The layout is drawn in twips, 1440 to the inch: 15 to a pixel at 96 dpi.
constexpr int twipsPerPixel = 15;

[[nodiscard]] constexpr int fromTwips(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

[[nodiscard]] constexpr QRect twipsRect(int x, int y, int width, int height)
{
    return {fromTwips(x), fromTwips(y), fromTwips(width), fromTwips(height)};
}

} // namespace tessivar
