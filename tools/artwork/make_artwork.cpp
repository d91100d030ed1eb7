// Draws Tessivar's artwork:
//   make-artwork RESOURCES_DIR ICON_THEME_DIR WINDOWS_ICON WEB_ICONS_DIR
// Into RESOURCES_DIR, as the program loads them:
// tessivar-32.png, tessivar-16.png   window icon, 16 colours
// exit-cursor-32.png, exit-cursor-16.png   exit label cursor, 16 colours,
//                   hotspots in exit_cursor_hotspot.h
// tessivar-64.png, exit-cursor-64.png   smooth versions for high-density screens
// credits.jpg       the credits picture, 319x365
// Into ICON_THEME_DIR (a hicolor tree): the icon at 16 to 256 pixels and as SVG.
// WINDOWS_ICON: the same images in one .ico file, the Windows executable's icon.
// Into WEB_ICONS_DIR, for the browser edition's manifest: icon-192.png,
// icon-512.png and icon-maskable-512.png.
#include "resources/exit_cursor_hotspot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <cstdio>
#include <vector>

namespace {

// The 16 colours of the classic VGA palette; the icons use only these.
const QList<QRgb> vgaPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

QColor vga(int index) { return QColor::fromRgb(vgaPalette[index]); }

const QString iconName = QStringLiteral("org.example.tessivar");

// A balance on a dark blue tile: the scales of a fee schedule. Drawn on a
// 32-unit grid; pixel art keeps its strings one pixel wide at every size.
void paintWindowIcon(QPainter &p, bool pixelArt)
{
    p.setPen(Qt::NoPen);
    p.setBrush(vga(4)); // navy tile
    p.drawRect(1, 1, 30, 30);
    p.setBrush(vga(11)); // yellow balance
    p.drawRect(15, 5, 2, 20);  // post
    p.drawRect(6, 8, 20, 2);   // beam
    p.drawRect(10, 25, 12, 3); // foot
    p.setPen(QPen(vga(11), pixelArt ? 0 : 1)); // the strings
    for (const int x : {7, 25}) {
        p.drawLine(x, 10, x - 4, 18);
        p.drawLine(x, 10, x + 4, 18);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(vga(15));
    p.drawChord(QRect(2, 15, 11, 7), 180 * 16, 180 * 16); // left pan
    p.drawChord(QRect(20, 15, 11, 7), 180 * 16, 180 * 16); // right pan
}

// The maskable icon of the browser edition's manifest: the tile's navy to
// every edge, the balance shrunk into the central circle of 80 % of the side
// that every mask a phone cuts keeps.
void paintMaskableIcon(QPainter &p, bool pixelArt)
{
    p.fillRect(QRectF(0, 0, 32, 32), vga(4));
    p.translate(16, 16);
    p.scale(0.75, 0.75);
    p.translate(-16, -16);
    paintWindowIcon(p, pixelArt);
}

// An arrow pointing up-left into a red door: "leave".
void paintExitCursor(QPainter &p, bool)
{
    p.setPen(Qt::NoPen);
    p.setBrush(vga(9)); // red door
    p.drawRect(14, 8, 14, 22);
    p.setBrush(vga(15));
    p.drawRect(24, 18, 2, 3); // door knob
    p.setBrush(vga(0)); // arrow outline
    p.drawPolygon(QPolygon{{1, 1}, {1, 18}, {5, 14}, {8, 21}, {11, 20}, {8, 13}, {14, 13}});
    p.setBrush(vga(15)); // arrow body
    p.drawPolygon(QPolygon{{2, 4}, {2, 15}, {5, 12}, {8, 19}, {9, 18}, {6, 11}, {11, 11}});
}

// The exit cursor at 16 pixels, set pixel by pixel: halved, the 32-unit
// drawing loses the arrow's outline. '#' black, '.' white, 'R' red.
const char *const smallExitCursor[16] = {
    "#               ",
    "##              ",
    "#.#             ",
    "#..#     RRRRRR ",
    "#...#    RRRRRR ",
    "#....#   RRRRRR ",
    "#.....#  RRRRRR ",
    "#......# RRRRRR ",
    "#....####RRRRRR ",
    "#.#..#   RRRR.R ",
    "## #..#  RRRR.R ",
    "   #..#  RRRRRR ",
    "    #..# RRRRRR ",
    "    #..# RRRRRR ",
    "     ##  RRRRRR ",
    "                ",
};

QImage drawSmallExitCursor()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            switch (smallExitCursor[y][x]) {
            case '#': image.setPixel(x, y, vgaPalette[0]); break;
            case '.': image.setPixel(x, y, vgaPalette[15]); break;
            case 'R': image.setPixel(x, y, vgaPalette[9]); break;
            default: break; // transparent
            }
        }
    }
    return image;
}

using Painting = void (*)(QPainter &, bool);

// Pixel art for the 16-colour images, smooth for large and high-density ones.
QImage render(Painting paint, int size, bool smooth)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.scale(size / 32.0, size / 32.0);
    paint(p, !smooth);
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

// At most 256 colours, so that the PNG is written with a palette: the
// drawing's few colours and the shades of its smoothed edges fit, and the
// site downloads a fraction of the bytes.
QImage compact(const QImage &image)
{
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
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

// An .ico file of PNG images (read by Windows Vista and later), smallest first.
bool saveIco(const std::vector<QImage> &images, const QString &path)
{
    std::vector<QByteArray> pngs;
    for (const QImage &image : images) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        pngs.push_back(png.data());
    }
    QByteArray ico;
    const auto appendLittleEndian = [&ico](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            ico.append(char((value >> (8 * i)) & 0xFF));
    };
    appendLittleEndian(0, 2); // reserved
    appendLittleEndian(1, 2); // an icon, not a cursor
    appendLittleEndian(quint32(images.size()), 2);
    quint32 offset = 6 + 16 * quint32(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        appendLittleEndian(side >= 256 ? 0 : quint32(side), 1); // 0 stands for 256
        appendLittleEndian(side >= 256 ? 0 : quint32(side), 1);
        appendLittleEndian(0, 1); // no palette
        appendLittleEndian(0, 1); // reserved
        appendLittleEndian(1, 2); // colour planes
        appendLittleEndian(32, 2); // bits per pixel
        appendLittleEndian(quint32(pngs[i].size()), 4);
        appendLittleEndian(offset, 4);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        ico.append(png);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: make-artwork RESOURCES_DIR ICON_THEME_DIR WINDOWS_ICON WEB_ICONS_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    const QImage icon32 = toSixteenColours(render(paintWindowIcon, 32, false));
    const QImage icon16 = toSixteenColours(render(paintWindowIcon, 16, false));
    const QImage cursor32 = toSixteenColours(render(paintExitCursor, 32, false));

    bool ok = save(icon32, out.filePath("tessivar-32.png"), "PNG");
    ok = save(icon16, out.filePath("tessivar-16.png"), "PNG") && ok;
    ok = save(cursor32, out.filePath("exit-cursor-32.png"), "PNG") && ok;
    ok = save(drawSmallExitCursor(), out.filePath("exit-cursor-16.png"), "PNG") && ok;
    ok = save(drawCreditsPicture(), out.filePath("credits.jpg"), "JPEG", 90) && ok;
    // Sharp at a device pixel ratio of 2.
    ok = save(render(paintWindowIcon, 64, true), out.filePath("tessivar-64.png"), "PNG") && ok;
    ok = save(render(paintExitCursor, 64, true), out.filePath("exit-cursor-64.png"), "PNG") && ok;

    // The desktop's icon theme: the 16-colour images where they exist, smooth
    // renderings above, and the drawing itself as SVG.
    // The Windows icon holds the same images.
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    std::vector<QImage> windowsIcon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        icons.mkpath(folder);
        const QImage image = size == 16 ? icon16 : size == 32 ? icon32
                                                              : render(paintWindowIcon, size, true);
        ok = save(image, icons.filePath(folder + "/" + iconName + ".png"), "PNG") && ok;
        windowsIcon.push_back(image);
    }
    ok = saveIco(windowsIcon, QString::fromLocal8Bit(argv[3])) && ok;
    icons.mkpath("scalable/apps");
    QSvgGenerator svg;
    svg.setFileName(icons.filePath("scalable/apps/" + iconName + ".svg"));
    svg.setSize(QSize(32, 32));
    svg.setViewBox(QRect(0, 0, 32, 32));
    svg.setTitle(QStringLiteral("Tessivar"));
    {
        QPainter p(&svg);
        p.setRenderHint(QPainter::Antialiasing);
        paintWindowIcon(p, false);
    }

    // A phone's home screen and splash screen, the maskable one for the
    // shape the phone cuts its icons to.
    const QDir web(QString::fromLocal8Bit(argv[4]));
    ok = save(compact(render(paintWindowIcon, 192, true)), web.filePath("icon-192.png"), "PNG") && ok;
    ok = save(compact(render(paintWindowIcon, 512, true)), web.filePath("icon-512.png"), "PNG") && ok;
    ok = save(compact(render(paintMaskableIcon, 512, true)), web.filePath("icon-maskable-512.png"), "PNG")
        && ok;
    return ok ? 0 : 1;
}
