#pragma once

#include <QFocusFrame>
#include <QProxyStyle>

class QPainter;

namespace tessivar {

// Draws the keyboard focus as a solid ring, two pixels wide, along the
// inside edge of a rectangle, in the window's focus colour.
void drawFocusRing(QPainter *painter, const QRect &rect);

// A style that shows the keyboard focus of a push button, a line edit, a
// tab or a framed view with the ring along the control's edge, in place of
// the base style's own marks: a tint and a one-pixel outline in the
// highlight colour, too faint on the window's light colours. As in the base
// style, the focus shows once the keyboard has moved it in the window.
class FocusRingStyle : public QProxyStyle
{
public:
    FocusRingStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};

// The ring just outside a control, on the control's parent: for a control
// whose text fills its own box, where a ring inside would cover the text.
// A focus frame, which assistive technology passes over.
class FocusRingAround : public QFocusFrame
{
public:
    explicit FocusRingAround(QWidget *parent);

    // Places the ring around the control, above its neighbours, and shows it.
    void surround(const QWidget *control);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tessivar
