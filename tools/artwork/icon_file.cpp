/*
 * Builds a Windows icon or cursor file in memory and writes it to disk in one call. Both public
 * functions lead to writeFile, which has bitmapOf encode each image, then lays out the header, one
 * directory entry per image and the bitmaps. The entries hold running offsets, so the bitmaps must
 * follow in the same order.
 */
#include "icon_file.h"

#include <QDataStream>
#include <QFile>

namespace artwork {

namespace {

enum class Kind : quint16 { Icon = 1, Cursor = 2 };

// Alpha is dropped before the lookup, so palette entries must be opaque to match. A colour not in
// the palette becomes index 0.
int paletteIndex(QRgb pixel, const QList<QRgb> &palette)
{
    const int index = int(palette.indexOf(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))));
    return index < 0 ? 0 : index;
}

// One image as a BITMAPINFOHEADER, palette, 4-bit colour rows and 1-bit
// mask rows, both bottom-up and padded to 4 bytes.
QByteArray bitmapOf(const QImage &image, const QList<QRgb> &palette)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const int w = image.width();
    const int h = image.height();
    // Rows round up to whole 32-bit words: a width of 48 gives 24 colour bytes and 8 mask bytes.
    const int colourRow = ((w * 4 + 31) / 32) * 4;
    const int maskRow = ((w + 31) / 32) * 4;

    // The height is doubled because it counts colour and mask rows together.
    out << quint32(40) << qint32(w) << qint32(h * 2) << quint16(1) << quint16(4) << quint32(0)
        << quint32((colourRow + maskRow) * h) << qint32(0) << qint32(0) << quint32(16)
        << quint32(0);
    // A shorter palette is filled up with black, since the header promises 16 entries.
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        out << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int index = qAlpha(pixel) < 128 ? 0 : paletteIndex(pixel, palette);
            // Two pixels share a byte, the left one in the high half: indexes 9 and 2 give 0x92.
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.writeRawData(row.constData(), int(row.size()));
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < w; ++x) {
            // A set bit means transparent, leftmost pixel highest: x = 10 sets 0x20 in byte 1.
            if (qAlpha(image.pixel(x, y)) < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(row.constData(), int(row.size()));
    }
    return bytes;
}

bool writeFile(const QString &path, Kind kind, const QList<QImage> &images,
               const QList<QRgb> &palette, QPoint hotspot32)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(kind) << quint16(images.size());

    QList<QByteArray> bitmaps;
    // With two images the first bitmap starts at 6 + 32 = 38.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QImage &image : images) {
        bitmaps << bitmapOf(image, palette);
        const int size = image.width();
        quint16 planesOrX = 1;
        quint16 bitsOrY = 4;
        if (kind == Kind::Cursor) { // the hotspot, scaled to this image
            // Division rounds down: 5 becomes 2 at 16 pixels.
            planesOrX = quint16(hotspot32.x() * size / 32);
            bitsOrY = quint16(hotspot32.y() * size / 32);
        }
        // A side of 256 is stored as 0.
        out << quint8(size % 256) << quint8(image.height() % 256) << quint8(16) << quint8(0)
            << planesOrX << bitsOrY << quint32(bitmaps.last().size()) << offset;
        offset += quint32(bitmaps.last().size());
    }
    for (const QByteArray &bitmap : bitmaps)
        out.writeRawData(bitmap.constData(), int(bitmap.size()));

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

bool writeIconFile(const QString &path, const QList<QImage> &images, const QList<QRgb> &palette)
{
    return writeFile(path, Kind::Icon, images, palette, {});
}

bool writeCursorFile(const QString &path, const QList<QImage> &images, const QList<QRgb> &palette,
                     QPoint hotspot32)
{
    return writeFile(path, Kind::Cursor, images, palette, hotspot32);
}

} // namespace artwork
