/*
 * Takes the platform's pointer size if positive, else a 48th of the smaller side in device pixels:
 * 1080 gives 22.
 */
#include "desktop_cursor_size.h"

#include "ui/platform/platform.h"

#include <QScreen>

#include <algorithm>

namespace tessivar {

int desktopCursorSize(const QScreen &screen)
{
    if (const int size = platform::desktopPointerSize(); size > 0)
        return size;
    const QSize pixels = screen.virtualSize() * screen.devicePixelRatio();
    return std::min(pixels.width(), pixels.height()) / 48;
}

} // namespace tessivar
