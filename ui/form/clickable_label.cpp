#include "clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace tessivar {

ClickableLabel::ClickableLabel(QWidget *parent)
    : InkCentredLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    InkCentredLabel::mouseReleaseEvent(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat())
            m_spaceDown = true;
        event->accept();
        return;
    }
    InkCentredLabel::keyPressEvent(event);
}

void ClickableLabel::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_spaceDown) {
        m_spaceDown = false;
        event->accept();
        Q_EMIT clicked();
        return;
    }
    InkCentredLabel::keyReleaseEvent(event);
}

// A Space pressed here and released elsewhere presses nothing.
void ClickableLabel::focusOutEvent(QFocusEvent *event)
{
    m_spaceDown = false;
    InkCentredLabel::focusOutEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    InkCentredLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect();
    focus.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

} // namespace tessivar
