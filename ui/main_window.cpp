#include "main_window.h"

#include "tab_strip.h"
#include "ui/form/clickable_label.h"
#include "ui/form/focus_ring.h"
#include "ui/form/fonts.h"
#include "ui/form/memory_release.h"
#include "ui/form/palette.h"
#include "ui/form/twips.h"
#include "ui/pages/calculator_page.h"
#include "ui/pages/credits_page.h"
#include "ui/pages/regulation_page.h"
#include "ui/platform/platform.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QTabBar>

#include <algorithm>

namespace tessivar {

namespace {

constexpr QSize clientSize(fromTwips(5610), fromTwips(3780));

struct PageField
{
    MainWindow::Tab tab;
    QLineEdit *(CalculatorPage::*field)() const;
};

// Selecting a tab empties the calculator fields in this order: Text1, Text2,
// Text11, Text12, Text7, Text8, Text9, Text13.
constexpr std::array<PageField, 8> fieldClearingOrder{{
    {MainWindow::PropertyTab, &CalculatorPage::amountField},
    {MainWindow::PropertyTab, &CalculatorPage::feeField},
    {MainWindow::DivorceTab, &CalculatorPage::feeField},
    {MainWindow::DivorceTab, &CalculatorPage::amountField},
    {MainWindow::EnforcementTab, &CalculatorPage::feeField},
    {MainWindow::EnforcementTab, &CalculatorPage::amountField},
    {MainWindow::PreservationTab, &CalculatorPage::amountField},
    {MainWindow::PreservationTab, &CalculatorPage::feeField},
}};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tessivar"));
    setAccessibleName(QStringLiteral("Tessivar 诉讼费用计算器"));
    setAccessibleDescription(QStringLiteral("按《诉讼费用交纳办法》计算诉讼费用或反算标的额"));
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    // Colours and font first: every control is created in them, whatever the
    // desktop's scheme and font size.
    setPalette(windowPalette());
    setFont(dialogFont());

    m_tabStrip = new TabStrip(this);
    QList<QWidget *> focusOrder{m_tabStrip->tabBar()};
    for (std::size_t tab = 0; tab < m_calculatorPages.size(); ++tab) {
        const CalculatorPageDescriptor &descriptor = calculatorPages()[tab];
        auto *page = new CalculatorPage(descriptor, this);
        m_calculatorPages[tab] = page;
        m_tabStrip->addPage(QString::fromUtf8(descriptor.tabCaption),
                            QString::fromUtf8(descriptor.tabDescription), page);
        connect(page, &CalculatorPage::exitRequested, this, &MainWindow::exitProgram);
        for (QWidget *control : page->focusOrder())
            focusOrder.append(control);
    }
    auto *regulation = new RegulationPage(this);
    m_tabStrip->addPage(QStringLiteral("执行标准"), QStringLiteral("《诉讼费用交纳办法》全文"),
                        regulation);
    focusOrder.append(regulation->view());
    auto *credits = new CreditsPage(this);
    m_tabStrip->addPage(QStringLiteral("版  权"), QStringLiteral("版权、联系方式与免责说明"),
                        credits);
    connect(credits, &CreditsPage::exitRequested, this, &MainWindow::exitProgram);
    focusOrder.append(credits->exitLabel());
    setFocusOrder(focusOrder);
    // Every control the Tab key reaches shows the focus with the same ring;
    // the tab bar's own style draws it already.
    auto *focusRing = new FocusRingStyle;
    focusRing->setParent(this);
    for (QWidget *control : focusOrder.sliced(1))
        control->setStyle(focusRing);
    addTabSwitchingKeys();
    addContextMenuKey();

    for (std::size_t i = 0; i < fieldClearingOrder.size(); ++i) {
        const PageField &cleared = fieldClearingOrder[i];
        m_calculatorFields[i] = (m_calculatorPages[cleared.tab]->*cleared.field)();
    }

    m_tabStrip->setCurrentIndex(CreditsTab);
    connect(m_tabStrip, &TabStrip::currentChanged, this, &MainWindow::clearCalculatorFields);
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::clearCalculatorFields()
{
    const bool droppingLongText = std::any_of(m_calculatorFields.begin(), m_calculatorFields.end(),
                                              holdsLongText);
    for (QLineEdit *field : m_calculatorFields)
        field->setText(QString()); // also drops the undo history
    if (droppingLongText)
        platform::returnFreedMemory();
}

// Ctrl+Tab and Ctrl+PageDown select the next tab, Ctrl+Shift+Tab and
// Ctrl+PageUp the previous one, from anywhere in the window, as in any tabbed
// dialog; the row wraps around.
void MainWindow::addTabSwitchingKeys()
{
    const auto step = [this](int by) {
        const int count = m_tabStrip->tabBar()->count();
        m_tabStrip->setCurrentIndex((m_tabStrip->currentIndex() + by + count) % count);
    };
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(1); });
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                    QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [step] { step(-1); });
}

// Shift+F10 opens the focused control's context menu where the Menu key would
// open it: the key for it on keyboards without a Menu key, on Windows and on
// GNOME alike. Here for both, since X11 leaves the key to the program, and a
// shortcut for it makes Qt on Windows leave it to the program too.
void MainWindow::addContextMenuKey()
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        QWidget *focused = QApplication::focusWidget();
        if (!focused || !isAncestorOf(focused))
            return;
        const QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent ask(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QCoreApplication::sendEvent(focused, &ask);
    });
}

void MainWindow::setFocusOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace tessivar
