#include "text_placement.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

namespace tessivar {

namespace {

// What a field is measured by: a character whose strokes fill the whole
// height of the ideographic square.
const QString fullHeightCharacter = QStringLiteral("国");

QRect inkOf(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    const QPoint origin(metrics.height(), metrics.ascent() + metrics.height() / 2);
    QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(origin, text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) >= 64)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(-origin);
}

} // namespace

// Drawn, not read from the outlines: hinting moves strokes by up to a pixel,
// and the window's low boxes have no pixel to spare.
QRect drawnInk(const QFont &font, const QString &text)
{
    static QHash<QString, QRect> known; // the window has a few dozen texts
    const QString key = font.key() + QChar(0) + text;
    auto found = known.constFind(key);
    if (found == known.constEnd())
        found = known.insert(key, inkOf(font, text));
    return *found;
}

int inkCentredBaseline(const QFont &font, const QString &text, int boxHeight)
{
    const QRect ink = drawnInk(font, text);
    if (ink.isEmpty())
        return QFontMetrics(font).ascent();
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
    const int down = inkCentredBaseline(field->font(), fullHeightCharacter, lineHeight) - drawnAt;
    // A margin on one side moves the middle of what is left by half of it.
    field->setTextMargins(0, down > 0 ? 2 * down : 0, 0, down < 0 ? -2 * down : 0);
}

} // namespace tessivar
