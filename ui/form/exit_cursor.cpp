#include "exit_cursor.h"

#include "resources/exit_cursor_hotspot.h"

#include "built_in_image.h"

#include <QPixmap>

namespace tessivar {

namespace {

// The hotspot is in the image's own pixels: the X server takes it so,
// whatever the image's device pixel ratio.
struct CursorImage
{
    const char *path;
    int devicePixelRatio;
    artwork::CursorHotspot hotspot;
};

constexpr CursorImage small{":/exit-cursor-16.png", 1, artwork::exitCursorHotspot16};
constexpr CursorImage standard{":/exit-cursor-32.png", 1, artwork::exitCursorHotspot32};
constexpr CursorImage dense{":/exit-cursor-64.png", 2,
                            {2 * artwork::exitCursorHotspot32.x, 2 * artwork::exitCursorHotspot32.y}};

// Below 24 pixels a pointer is nearer 16 than 32; desktops' usual 24 takes
// the 32x32 image, whose arrow is about as tall as theirs.
constexpr int smallestStandardCursor = 24;

} // namespace

QCursor exitCursor(qreal devicePixelRatio, int desktopCursorSize)
{
    const CursorImage &image = devicePixelRatio > 1.25                      ? dense
                               : desktopCursorSize < smallestStandardCursor ? small
                                                                            : standard;
    QPixmap pixmap = QPixmap::fromImage(readBuiltInImage(QString::fromLatin1(image.path), "png"));
    pixmap.setDevicePixelRatio(image.devicePixelRatio);
    return QCursor(pixmap, image.hotspot.x, image.hotspot.y);
}

} // namespace tessivar
