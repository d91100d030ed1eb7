#include "text_placement.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

namespace tessivar {

namespace {

// A character whose strokes fill the whole height of the ideographic square.
constexpr char16_t fullHeightCharacter = u'国';

// Drawn, not read from the outline: hinting moves strokes by up to a pixel,
// and the window's low boxes have no pixel to spare.
QRect drawnInk(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int side = 2 * metrics.height();
    const QPoint origin(metrics.height() / 2, metrics.ascent() + metrics.height() / 2);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(origin, QString(QChar(fullHeightCharacter)));
    }
    QRect ink;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (qAlpha(image.pixel(x, y)) >= 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(-origin);
}

} // namespace

QRect chineseInk(const QFont &font)
{
    static QHash<QString, QRect> known; // by font, for the few the window uses
    const QString key = font.key();
    auto found = known.constFind(key);
    if (found == known.constEnd())
        found = known.insert(key, drawnInk(font));
    return *found;
}

int inkCentredBaseline(const QFont &font, int boxHeight)
{
    const QRect ink = chineseInk(font);
    return (boxHeight - ink.height()) / 2 - ink.top();
}

void centreTextInField(QLineEdit *field)
{
    // A field centres the font's line box, ascent above the baseline and
    // descent below it: where the strokes would land in a field of the line
    // box's height, against where they belong, is how far to move them.
    const QFontMetrics metrics(field->font());
    const int lineHeight = metrics.height();
    const int drawnAt = metrics.ascent();
    const int down = inkCentredBaseline(field->font(), lineHeight) - drawnAt;
    // A margin on one side moves the middle of what is left by half of it.
    field->setTextMargins(0, down > 0 ? 2 * down : 0, 0, down < 0 ? -2 * down : 0);
}

} // namespace tessivar
