/*
 * Decodes with the reader pinned to the named format; a failed read gives a null image, not an
 * error.
 */
#include "built_in_image.h"

#include <QImageReader>

namespace tessivar {

QImage readBuiltInImage(const QString &path, const char *format, QSize scaledSize)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    if (scaledSize.isValid())
        reader.setScaledSize(scaledSize); // decoded straight to that size
    return reader.read();
}

} // namespace tessivar
