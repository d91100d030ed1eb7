// Tool tips on a narrow screen, 400 × 480 pixels (small-screen.json, on Qt's
// offscreen platform): every explanation is broken into lines that fit the
// screen, so none is cut off at its edge, and no word of it is lost, nor
// taken for markup. The longest, every bracket of 1亿 and the fees reckoned
// from it, runs to many lines at this width.
#include "tests/support/shown_tool_tip.h"
#include "ui/form/tip_placement.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_page.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QtTest>

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using tessivar::MainWindow;
using tessivar::PageControl;

class ToolTipsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitTheScreen_data();
    void fitTheScreen();
    void stayClearOfTheControls_data();
    void stayClearOfTheControls();
};

void ToolTipsTest::stayClearOfTheControls_data()
{
    QTest::addColumn<QSize>("tip");
    QTest::addColumn<QRect>("keepClear");
    QTest::addColumn<QPoint>("placed");
    const QRect controls(10, 100, 200, 120); // bottom at 219
    QTest::newRow("room below") << QSize(100, 24) << controls << QPoint(10, 223);
    QTest::newRow("room above only") << QSize(100, 24) << QRect(10, 300, 200, 170)
                                     << QPoint(10, 273);
    QTest::newRow("room on neither side: below, on the screen")
        << QSize(100, 300) << QRect(10, 100, 200, 200) << QPoint(10, 180);
    QTest::newRow("past the right edge") << QSize(300, 24) << QRect(250, 100, 100, 120)
                                         << QPoint(100, 223);
    QTest::newRow("taller than the screen: its start shows")
        << QSize(100, 600) << controls << QPoint(10, 0);
}

// Where a tip shown from the keyboard goes on the narrow screen: under what
// it keeps clear of, else above it, and on the screen whatever its size.
void ToolTipsTest::stayClearOfTheControls()
{
    QFETCH(QSize, tip);
    QFETCH(QRect, keepClear);
    QFETCH(QPoint, placed);
    const QRect screen(0, 0, 400, 480);
    QCOMPARE(tessivar::tipPlaceClearOf(tip, keepClear, screen), placed);
}

void ToolTipsTest::fitTheScreen_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("typed"); // into the field the calculation reads

    QTest::newRow("property: reverse 3300, one long line")
        << int(MainWindow::PropertyTab) << true << "3300";
    QTest::newRow("property: every bracket of 1亿")
        << int(MainWindow::PropertyTab) << false << "100000000.37";
    QTest::newRow("divorce: reverse, not rounded") << int(MainWindow::DivorceTab) << true << "100.001";
    QTest::newRow("enforcement: reverse 7401") << int(MainWindow::EnforcementTab) << true << "7401";
    QTest::newRow("preservation: reverse above the cap")
        << int(MainWindow::PreservationTab) << true << "6000";
    QTest::newRow("preservation: a wide remainder without spaces")
        << int(MainWindow::PreservationTab) << false << "12" + QString(100, QLatin1Char('W'));
    QTest::newRow("divorce: markup typed into a field shows as typed")
        << int(MainWindow::DivorceTab) << false << "12<b>bold</b> &amp; <img src=x>";
}

void ToolTipsTest::fitTheScreen()
{
    QFETCH(int, tab);
    QFETCH(bool, reverse);
    QFETCH(QString, typed);

    const auto window = tessivar::showMainWindow();
    const QRect screen = window->screen()->geometry();
    QCOMPARE(screen.size(), QSize(400, 480));
    window->tabStrip()->setCurrentIndex(tab);
    const tessivar::CalculatorPage *page = window->calculatorPage(MainWindow::Tab(tab));
    (reverse ? page->feeField() : page->amountField())->setText(typed);
    qobject_cast<QPushButton *>(
        page->control(reverse ? PageControl::ReverseButton : PageControl::CalculateButton))
        ->click();

    for (QLineEdit *field : {page->amountField(), page->feeField()}) {
        if (field->toolTip().isEmpty())
            continue;
        const ShownToolTip shown = restPointerOn(field);
        QVERIFY(shown.label);
        QVERIFY2(screen.contains(shown.label->frameGeometry()),
                 qPrintable(QStringLiteral("%1 px wide at x = %2")
                                .arg(shown.label->frameGeometry().width())
                                .arg(shown.label->frameGeometry().x())));
        QCOMPARE(withoutBlanks(shown.text), withoutBlanks(field->toolTip()));
        QToolTip::hideText();
    }
}

QTEST_MAIN(ToolTipsTest)
#include "tst_tool_tips.moc"
