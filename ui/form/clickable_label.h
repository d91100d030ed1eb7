#pragma once

#include "ink_centred_label.h"

namespace tessivar {

class FocusRingAround;

// A label that acts as a button: a click on it (pressed and released on it),
// or Space while it has the keyboard focus, emits clicked(). Like a push
// button, it answers Space when the key is released, and not Enter: no button
// of the window is a default one. It takes the focus from the Tab key and
// shows it with the focus ring just outside its box, which its text fills.
class ClickableLabel : public InkCentredLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_spaceDown = false;
    FocusRingAround *m_focusRing = nullptr; // made on the first focus, on the parent
};

} // namespace tessivar
