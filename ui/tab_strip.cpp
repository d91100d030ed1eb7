#include "tab_strip.h"

#include "ui/form/focus_ring.h"
#include "ui/form/fonts.h"
#include "ui/form/palette.h"
#include "ui/form/twips.h"

#include <QAccessible>
#include <QFrame>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>

namespace tessivar {

namespace {

// The strip reaches past the window's right and bottom edges, which cut off
// its borders there.
constexpr QRect stripGeometry = twipsRect(0, 0, 5655, 3855);
constexpr int tabRowHeight = fromTwips(295);
constexpr QRect pageFrameGeometry = twipsRect(120, 360, 5415, 3375);
constexpr int tabsPerRow = 6;

// All tabs stand in one row and share its width equally, whatever their
// captions' widths.
class EvenTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        const int share = width() / tabsPerRow;
        // The last tab takes what the division leaves over.
        const int extra = index == tabsPerRow - 1 ? width() - share * tabsPerRow : 0;
        return {share + extra, height()};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    // The focus on the row is told as the focus on its current tab, after
    // Qt has told it of the row: a screen reader then says the tab's
    // caption, as it does when Ctrl+PageDown moves along a focused row,
    // rather than only the row's own name.
    void focusInEvent(QFocusEvent *event) override
    {
        QTabBar::focusInEvent(event);
        QMetaObject::invokeMethod(this, [this] {
            if (!hasFocus() || currentIndex() < 0 || !QAccessible::isActive())
                return;
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentIndex());
            QAccessible::updateAccessibility(&focus);
        }, Qt::QueuedConnection);
    }
};

// The tabs are narrow for their four-character captions: trim the space the
// style leaves beside a caption so that the whole caption shows. The
// current tab shows the keyboard focus with the window's focus ring.
class NarrowTabStyle : public FocusRingStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 4;
        return FocusRingStyle::pixelMetric(metric, option, widget);
    }

    // Spaces in a caption are drawn half as wide as a Chinese character:
    // "版  权" takes the width of three.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (element == CE_TabBarTabLabel && tab && widget) {
            QStyleOptionTab drawn = *tab;
            drawn.text = withHalfWidthSpaces(tab->text, widget->font());
            FocusRingStyle::drawControl(element, &drawn, painter, widget);
            return;
        }
        FocusRingStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

TabStrip::TabStrip(QWidget *parent)
    : QWidget(parent)
    , m_tabBar(new EvenTabBar(this))
{
    setObjectName(QStringLiteral("SSTab1"));
    setGeometry(stripGeometry);
    setAutoFillBackground(true);
    QPalette stripPalette = palette();
    stripPalette.setColor(QPalette::Window, fromBgr(colors::windowBackground));
    stripPalette.setColor(QPalette::Button, fromBgr(colors::windowBackground));
    setPalette(stripPalette);

    m_tabBar->setObjectName(QStringLiteral("SSTab1Tabs"));
    m_tabBar->setAccessibleName(QStringLiteral("页面"));
    auto *tabStyle = new NarrowTabStyle;
    tabStyle->setParent(m_tabBar);
    m_tabBar->setStyle(tabStyle);
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(true);
    m_tabBar->setUsesScrollButtons(false);
    m_tabBar->setElideMode(Qt::ElideNone);
    m_tabBar->setGeometry(0, 0, width(), tabRowHeight);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        showFrame(index);
        Q_EMIT currentChanged(index);
    });
}

void TabStrip::addPage(const QString &caption, const QString &description, QFrame *frame)
{
    frame->setParent(this);
    frame->setGeometry(pageFrameGeometry);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setAutoFillBackground(true);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::Window, fromBgr(colors::pageBackground));
    frame->setPalette(framePalette);
    m_frames.push_back(frame);

    const QSignalBlocker quiet(m_tabBar); // adding the first tab makes it current
    const int index = m_tabBar->addTab(caption);
    m_tabBar->setTabTextColor(index, fromBgr(colors::tabCaption));
    m_tabBar->setTabToolTip(index, description);
    showFrame(m_tabBar->currentIndex());
}

// The panel under the tabs: an outline in the shade the tabs are outlined
// in, a light line inside it, and the strip's own colour within. The window
// cuts off its right and bottom edges. Drawn here rather than by the style,
// which would fill the panel with a lighter shade of its own.
void TabStrip::paintEvent(QPaintEvent *)
{
    const QRect panel(0, tabRowHeight, width(), height() - tabRowHeight);
    QPainter painter(this);
    painter.fillRect(panel, fromBgr(colors::panelOutline));
    painter.fillRect(panel.adjusted(1, 1, -1, -1), fromBgr(colors::panelHighlight));
    painter.fillRect(panel.adjusted(2, 2, -2, -2), fromBgr(colors::windowBackground));
}

int TabStrip::currentIndex() const
{
    return m_tabBar->currentIndex();
}

void TabStrip::setCurrentIndex(int index)
{
    m_tabBar->setCurrentIndex(index);
}

void TabStrip::showFrame(int index)
{
    for (std::size_t i = 0; i < m_frames.size(); ++i)
        m_frames[i]->setVisible(int(i) == index);
}

} // namespace tessivar
