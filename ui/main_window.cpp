#include "main_window.h"

#include "calculator_page.h"
#include "credits_page.h"
#include "palette.h"
#include "regulation_page.h"
#include "tab_strip.h"
#include "twips.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QTabBar>

namespace tessivar {

namespace {

constexpr QSize clientSize(fromTwips(5610), fromTwips(3780));

// Selecting a tab empties the calculator fields in this order.
constexpr std::array<const char *, 8> fieldClearingOrder{
    "Text1", "Text2", "Text11", "Text12", "Text7", "Text8", "Text9", "Text13",
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_tabStrip(new TabStrip(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tessivar"));
    setAccessibleName(QStringLiteral("Tessivar 诉讼费用计算器"));
    setAccessibleDescription(QStringLiteral("按《诉讼费用交纳办法》计算诉讼费用或反算标的额"));
    setFixedSize(clientSize);
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, fromBgr(colors::windowBackground));
    setPalette(windowPalette);

    QList<QWidget *> focusOrder{m_tabStrip->tabBar()};
    for (const CalculatorPageDescriptor &descriptor : calculatorPages()) {
        auto *page = new CalculatorPage(descriptor);
        m_tabStrip->addPage(QString::fromUtf8(descriptor.tabCaption),
                            QString::fromUtf8(descriptor.tabDescription), page);
        connect(page, &CalculatorPage::exitRequested, this, &MainWindow::exitProgram);
        for (QWidget *control : page->focusOrder())
            focusOrder.append(control);
    }
    auto *regulation = new RegulationPage;
    m_tabStrip->addPage(QStringLiteral("执行标准"), QStringLiteral("《诉讼费用交纳办法》全文"),
                        regulation);
    focusOrder.append(regulation->view());
    auto *credits = new CreditsPage;
    m_tabStrip->addPage(QStringLiteral("版  权"), QStringLiteral("版权、联系方式与免责说明"),
                        credits);
    connect(credits, &CreditsPage::exitRequested, this, &MainWindow::exitProgram);
    setFocusOrder(focusOrder);

    for (std::size_t i = 0; i < fieldClearingOrder.size(); ++i) {
        m_calculatorFields[i] = findChild<QLineEdit *>(QLatin1String(fieldClearingOrder[i]));
        // Replacing a long text frees its layout: hand that back when quiet.
        connect(m_calculatorFields[i], &QLineEdit::textChanged, &m_memoryRelease,
                &IdleMemoryRelease::releaseWhenQuiet);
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
    for (QLineEdit *field : m_calculatorFields)
        field->setText(QString()); // also drops the undo history
}

void MainWindow::setFocusOrder(const QList<QWidget *> &order)
{
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace tessivar
