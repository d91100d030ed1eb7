// Draws Tessivar's artwork into a folder:
//   make-artwork OUTDIR
// tessivar.ico      window icon, 16 colours, 32x32 and 16x16
// tessivar-32.png, tessivar-16.png   the same images, as the program loads them
// exit-cursor.cur   exit label cursor, 16 colours, 32x32 and 16x16, hotspot below
// exit-cursor-32.png  the same 32x32 image
// credits.jpg       the credits picture, 319x365
#include "exit_cursor_hotspot.h"
#include "icon_file.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The 16 colours of the classic VGA palette; the icons use only these.
const QList<QRgb> vgaPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

QColor vga(int index) { return QColor::fromRgb(vgaPalette[index]); }

// A balance on a dark blue tile: the scales of a fee schedule.
QImage drawWindowIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(vga(4)); // navy tile
    p.drawRect(1, 1, 30, 30);
    p.setBrush(vga(11)); // yellow balance
    p.drawRect(15, 5, 2, 20);  // post
    p.drawRect(6, 8, 20, 2);   // beam
    p.drawRect(10, 25, 12, 3); // foot
    p.setPen(QPen(vga(11), 0)); // one-pixel strings at every size
    for (const int x : {7, 25}) {
        p.drawLine(x, 10, x - 4, 18);
        p.drawLine(x, 10, x + 4, 18);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(vga(15));
    p.drawChord(QRect(2, 15, 11, 7), 180 * 16, 180 * 16); // left pan
    p.drawChord(QRect(20, 15, 11, 7), 180 * 16, 180 * 16); // right pan
    return image;
}

// An arrow pointing up-left into a red door: "leave".
QImage drawExitCursor(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(vga(9)); // red door
    p.drawRect(14, 8, 14, 22);
    p.setBrush(vga(15));
    p.drawRect(24, 18, 2, 3); // door knob
    p.setBrush(vga(0)); // arrow outline
    p.drawPolygon(QPolygon{{1, 1}, {1, 18}, {5, 14}, {8, 21}, {11, 20}, {8, 13}, {14, 13}});
    p.setBrush(vga(15)); // arrow body
    p.drawPolygon(QPolygon{{2, 4}, {2, 15}, {5, 12}, {8, 19}, {9, 18}, {6, 11}, {11, 11}});
    return image;
}

// Keeps every pixel on the 16-colour palette; fully transparent stays so.
QImage toSixteenColours(const QImage &image)
{
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, vgaPalette,
                                           Qt::ThresholdDither | Qt::AvoidDither);
    QImage result = indexed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < 128)
                result.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return result;
}

QImage drawCreditsPicture()
{
    const QSize size(319, 365);
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0xC0, 0xFF, 0xFF));
    sky.setColorAt(1, QColor(0xFF, 0xC0, 0xC0));
    p.fillRect(image.rect(), sky);

    // A large balance in the middle.
    const QColor gold(0xC8, 0x96, 0x1E);
    const QColor navy(0x1E, 0x32, 0x78);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawRoundedRect(QRectF(150, 70, 19, 170), 4, 4); // post
    p.drawRoundedRect(QRectF(95, 235, 129, 22), 8, 8); // foot
    p.setBrush(gold);
    p.drawEllipse(QPointF(159.5, 66), 12, 12);
    p.drawRoundedRect(QRectF(45, 84, 229, 10), 5, 5); // beam
    p.setPen(QPen(navy, 2));
    for (const double x : {70.0, 249.0}) {
        p.drawLine(QPointF(x, 94), QPointF(x - 36, 170));
        p.drawLine(QPointF(x, 94), QPointF(x + 36, 170));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    for (const double x : {70.0, 249.0}) {
        QPainterPath pan;
        pan.moveTo(x - 44, 170);
        pan.arcTo(QRectF(x - 44, 150, 88, 40), 180, 180);
        pan.closeSubpath();
        p.drawPath(pan);
    }

    p.setPen(navy);
    QFont title(QStringLiteral("Noto Serif CJK SC"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 270, size.width(), 44), Qt::AlignCenter, QStringLiteral("Tessivar"));
    QFont subtitle(QStringLiteral("Noto Serif CJK SC"));
    subtitle.setPixelSize(20);
    p.setFont(subtitle);
    p.drawText(QRect(0, 314, size.width(), 30), Qt::AlignCenter,
               QStringLiteral("诉讼费用计算器"));
    return image;
}

bool save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-artwork OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    const QImage icon32 = toSixteenColours(drawWindowIcon(32));
    const QImage icon16 = toSixteenColours(drawWindowIcon(16));
    const QImage cursor32 = toSixteenColours(drawExitCursor(32));
    const QImage cursor16 = toSixteenColours(drawExitCursor(16));

    bool ok = artwork::writeIconFile(out.filePath("tessivar.ico"), {icon32, icon16}, vgaPalette);
    ok = artwork::writeCursorFile(out.filePath("exit-cursor.cur"), {cursor32, cursor16},
                                  vgaPalette,
                                  QPoint(artwork::exitCursorHotspotX, artwork::exitCursorHotspotY))
         && ok;
    ok = save(icon32, out.filePath("tessivar-32.png"), "PNG") && ok;
    ok = save(icon16, out.filePath("tessivar-16.png"), "PNG") && ok;
    ok = save(cursor32, out.filePath("exit-cursor-32.png"), "PNG") && ok;
    ok = save(drawCreditsPicture(), out.filePath("credits.jpg"), "JPEG", 90) && ok;
    return ok ? 0 : 1;
}
