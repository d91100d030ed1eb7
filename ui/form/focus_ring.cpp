/*
 * Paints the focus ring in two ways. The style has the base style draw a focused control from a
 * copy of its option with the focus flag cleared, then paints the ring on top, inside the edge.
 * The frame widget lies around a control instead and paints the same ring in its own area.
 * Controls the style does not handle, and options of an unexpected type, go to the base style
 * unchanged.
 */
#include "focus_ring.h"

#include "palette.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace tessivar {

namespace {

// Shared by the painting, the views' frame width and the margin around a control, which must agree
// for the ring to fit.
constexpr int ringWidth = 2;

bool showsKeyboardFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus)
        && (option->state & QStyle::State_KeyboardFocusChange);
}

// Draws with a copy of the option as the base style should see it: without
// the focus, which the ring shows instead. False where the option is not of
// that type.
template<typename Option, typename Draw>
bool drawWithoutFocus(const QStyleOption *option, Draw draw)
{
    const auto *typed = qstyleoption_cast<const Option *>(option);
    if (!typed)
        return false;
    // Copied by its full type: a plain QStyleOption copy would lose the fields the base style
    // reads.
    Option copy(*typed);
    copy.state &= ~QStyle::State_HasFocus;
    draw(&copy);
    return true;
}

// The window's edge cuts off the last tab: its ring goes round the part that
// shows.
QRect ringRect(const QStyleOption *option, const QWidget *widget)
{
    if (!widget)
        return option->rect;
    const QWidget *window = widget->window();
    // The window's area in the widget's own coordinates: for a widget at x = 300 in a window 400
    // wide it ends at x = 99, and so does the ring of a tab reaching further.
    return option->rect & QRect(widget->mapFrom(window, QPoint()), window->size());
}

} // namespace

void drawFocusRing(QPainter *painter, const QRect &rect)
{
    const QColor colour = fromBgr(colors::focusRing);
    // Halving keeps opposite strips from overlapping in a tiny rectangle: a height of 3 gives w =
    // 1 and side = 1.
    const int w = std::min({ringWidth, rect.width() / 2, rect.height() / 2});
    const int side = rect.height() - 2 * w;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), w), colour);
    // QRect::bottom() is the last row inside, hence the + 1: for rows 0 to 19 and w = 2 the strip
    // starts at row 18.
    painter->fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), colour);
    painter->fillRect(QRect(rect.left(), rect.top() + w, w, side), colour);
    painter->fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, side), colour);
    painter->restore();
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    const auto drawBase = [&](const QStyleOption *shown) {
        QProxyStyle::drawPrimitive(element, shown, painter, widget);
    };
    // The last condition also does the drawing: once it is true the panel is painted, and only the
    // ring is left to add.
    if (element == PE_PanelLineEdit && showsKeyboardFocus(option)
        && drawWithoutFocus<QStyleOptionFrame>(option, drawBase)) {
        drawFocusRing(painter, ringRect(option, widget));
        return;
    }
    drawBase(option);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    const auto drawBase = [&](const QStyleOption *shown) {
        QProxyStyle::drawControl(element, shown, painter, widget);
    };
    bool drawn = false;
    if (showsKeyboardFocus(option)) {
        switch (element) {
        case CE_PushButton:
            drawn = drawWithoutFocus<QStyleOptionButton>(option, drawBase);
            break;
        case CE_TabBarTab:
            drawn = drawWithoutFocus<QStyleOptionTab>(option, drawBase);
            break;
        case CE_ShapedFrame:
            drawn = drawWithoutFocus<QStyleOptionFrame>(option, drawBase);
            break;
        default:
            break;
        }
    }
    // Nothing has been painted yet in this case, so the base style draws the option as it came.
    if (!drawn) {
        drawBase(option);
        return;
    }
    drawFocusRing(painter, ringRect(option, widget));
}

int FocusRingStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    // A view's frame as wide as the ring: its viewport, a widget of its own,
    // would hide a ring's inner line.
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QAbstractScrollArea *>(widget))
        return std::max(base, ringWidth);
    return base;
}

FocusRingAround::FocusRingAround(QWidget *parent)
    : QFocusFrame(parent)
{
    // Otherwise a ring made before its parent is shown would appear along with it.
    hide();
}

void FocusRingAround::surround(const QWidget *control)
{
    // The geometry is in the parent's coordinates, so the control must be a direct child of the
    // ring's parent. The ring does not follow the control: after a move or resize, call this
    // again.
    setGeometry(control->geometry().adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth));
    raise();
    show();
}

void FocusRingAround::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFocusRing(&painter, rect());
}

} // namespace tessivar
