/*
 * Paints the label's text itself instead of leaving it to QLabel. Measuring and painting go
 * through the same string, the caption with its spaces widened if asked, so a width given to the
 * layout matches what is drawn. The setters only store a choice and request a repaint.
 */
#include "ink_centred_label.h"

#include "fonts.h"
#include "text_placement.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tessivar {

InkCentredLabel::InkCentredLabel(QWidget *parent)
    : QLabel(parent)
{
}

void InkCentredLabel::setHorizontalAlignment(Qt::Alignment alignment)
{
    m_horizontal = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void InkCentredLabel::setHalfWidthSpaces(bool halfWidth)
{
    m_halfWidthSpaces = halfWidth;
    update();
}

QString InkCentredLabel::drawnText() const
{
    return m_halfWidthSpaces ? withHalfWidthSpaces(text(), font()) : text();
}

qreal InkCentredLabel::drawnTextWidth() const
{
    return QFontMetricsF(font()).horizontalAdvance(drawnText());
}

void InkCentredLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRectF box = contentsRect();
    const QString drawn = drawnText();
    qreal x = box.left();
    if (m_horizontal & Qt::AlignHCenter)
        x += (box.width() - QFontMetricsF(font()).horizontalAdvance(drawn)) / 2;
    // Ink 12 rows high that starts 10 above the baseline, in a box of 20, gives (20 - 12) / 2 + 10
    // = 14.
    const int baseline = int(box.top()) + inkCentredBaseline(font(), drawn, int(box.height()));
    painter.drawText(QPointF(x, baseline), drawn);
}

} // namespace tessivar
