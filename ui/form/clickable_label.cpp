/*
 * Turns a label into a button by emitting one signal from two routes, the release of the mouse and
 * the release of Space. A flag set when Space goes down, and cleared on its release or when the
 * focus leaves, ties the two key events together. The focus events show and hide a ring that lives
 * on the parent.
 */
#include "clickable_label.h"

#include "focus_ring.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tessivar {

ClickableLabel::ClickableLabel(QWidget *parent)
    : InkCentredLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The label that took the press also gets the release, even with the pointer dragged off it,
    // hence the position check.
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

// As a button shows it: once the keyboard has moved the focus in the window.
void ClickableLabel::focusInEvent(QFocusEvent *event)
{
    InkCentredLabel::focusInEvent(event);
    if (!parentWidget() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    if (!m_focusRing)
        m_focusRing = new FocusRingAround(parentWidget());
    // Placed anew at each focus, as the label may have moved since the last.
    m_focusRing->surround(this);
}

// A Space pressed here and released elsewhere presses nothing.
void ClickableLabel::focusOutEvent(QFocusEvent *event)
{
    m_spaceDown = false;
    if (m_focusRing)
        m_focusRing->hide();
    InkCentredLabel::focusOutEvent(event);
}

} // namespace tessivar
