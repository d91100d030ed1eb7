#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

namespace artwork {

// Writes Windows icon (.ico) and cursor (.cur) files of 4-bit, 16-colour
// images with a 1-bit transparency mask. Each image's pixels must be from the
// palette or fully transparent; images are square, at most 256 pixels.
bool writeIconFile(const QString &path, const QList<QImage> &images, const QList<QRgb> &palette);
bool writeCursorFile(const QString &path, const QList<QImage> &images, const QList<QRgb> &palette,
                     QPoint hotspot32);

} // namespace artwork
