#include "text_placement.h"

#include <QFontMetricsF>
#include <QLineEdit>

namespace tessivar {

namespace {

// A character whose strokes fill the whole height of the ideographic square.
constexpr char16_t fullHeightCharacter = u'国';

// The ink of a Chinese character, relative to the baseline (top negative).
QRectF chineseInk(const QFont &font)
{
    return QFontMetricsF(font).tightBoundingRect(QString(QChar(fullHeightCharacter)));
}

} // namespace

qreal inkCentredBaseline(const QFont &font, qreal boxHeight)
{
    const QRectF ink = chineseInk(font);
    return boxHeight / 2 - (ink.top() + ink.bottom()) / 2;
}

void centreTextInField(QLineEdit *field)
{
    // A field centres the font's line box, ascent above the baseline and
    // descent below it; the difference between that box's middle and the
    // ink's middle is how far the text has to move.
    const QFontMetricsF metrics(field->font());
    const QRectF ink = chineseInk(field->font());
    const qreal lineMiddle = (metrics.descent() - metrics.ascent()) / 2;
    const qreal inkMiddle = (ink.top() + ink.bottom()) / 2;
    const int down = qRound(lineMiddle - inkMiddle);
    // A margin on one side moves the middle of what is left by half of it.
    field->setTextMargins(0, down > 0 ? 2 * down : 0, 0, down < 0 ? -2 * down : 0);
}

} // namespace tessivar
