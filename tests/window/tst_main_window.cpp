// The main window on the offscreen platform: its shape, the calculator pages
// driven through their named widgets, tab switching and the exit controls.
#include "tests/support/exit_check.h"
#include "tests/support/shown_tool_tip.h"
#include "ui/form/clickable_label.h"
#include "ui/form/fonts.h"
#include "ui/form/ink_centred_label.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_page.h"
#include "ui/pages/credits_page.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QtTest>

#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolTip>

#include <memory>

using tessivar::CalculatorPageDescriptor;
using tessivar::MainWindow;
using tessivar::PageControl;

namespace {

// The position in this list doubles as the tab index throughout the tests: `pages[tab]` describes
// the calculator shown at tab `tab`. The calculators therefore have to come first in the tab strip
// and in the same order, with the regulation and the credits after them.
const auto pages = tessivar::calculatorPages();

// Searches the whole tree below the parent, not just its direct children. A miss returns null and
// logs the wanted class and name, which a failing QVERIFY on the pointer would not tell.
template<typename T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// A row for each calculator page, named by its key, with its tab.
void addPageRows()
{
    QTest::addColumn<int>("tab");
    // The index is cast because QFETCH reads the column back as exactly the type it was declared
    // with, here int.
    for (std::size_t tab = 0; tab < pages.size(); ++tab)
        QTest::newRow(pages[tab].key) << int(tab);
}

// Types as a user would: ASCII through key presses, everything else as text
// committed by an input method.
void typeText(QLineEdit *edit, const QString &text)
{
    // Goes one UTF-16 unit at a time, which suits the characters typed here. Text is inserted at
    // the cursor and adds to what the field already holds.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // QTest's key clicks pass through Latin-1, so characters such as 万 or a full-width １
            // would be lost that way. A commit event delivers them whole.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(edit, &commit);
        }
    }
}

// Looks the colour up under the widget's own background role, so it works both for the window and
// for frames that paint with another role. It reads the palette, not the pixels drawn.
QColor background(const QWidget *widget)
{
    return widget->palette().color(widget->backgroundRole());
}

} // namespace

// Every test function, and every data row of one, runs between init() and cleanup() on a window of
// its own, so no row sees fields or tabs left by another. QTest pairs a slot with the `_data` slot
// of the same name and runs that one first, before init(), so the `_data` functions must not touch
// m_window. Most tests select a tab, act on widgets found by object name, and then compare texts,
// geometry or focus.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowShape();
    void refusesFullScreenAndMaximising_data();
    void refusesFullScreenAndMaximising();
    void startsOnCreditsPageWithEmptyFields();
    void calculatorPageLayout_data() { addPageRows(); }
    void calculatorPageLayout();
    void calculates_data();
    void calculates();
    void decimalPointSurvivesACommaLocale();
    void enterAndEscapeComputeNothing();
    void fieldsHaveNoLengthLimit();
    void resultsAreExplained_data() { addPageRows(); }
    void resultsAreExplained();
    void tabSwitchEmptiesEveryField_data();
    void tabSwitchEmptiesEveryField();
    void fieldsAreEmptiedInOrder();
    void focusOrder_data() { addPageRows(); }
    void focusOrder();
    void regulationPageScrollsToTheLastArticle();
    void creditsLabels_data();
    void creditsLabels();
    void creditsPictureAndExitLabel();
    void exitCursorFitsTheDesktopPointer_data();
    void exitCursorFitsTheDesktopPointer();
    void windowIcon();
    void qtOwnMenusAreChinese_data();
    void qtOwnMenusAreChinese();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();

private:
    // Switches tabs from code, without a click. Selecting the tab that is already current changes
    // nothing, so what a switch triggers does not happen then.
    void selectTab(int index) { m_window->tabStrip()->setCurrentIndex(index); }
    // Looks through the entire window and not just the current page, so field names have to be
    // unique across the pages.
    [[nodiscard]] QLineEdit *field(const QString &name) const
    {
        return child<QLineEdit>(m_window.get(), name);
    }

    // Holds a window from init() to cleanup() and is null outside that span.
    std::unique_ptr<MainWindow> m_window;
};

// A failure here keeps the test function from running on a window that never appeared.
void MainWindowTest::init()
{
    m_window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Runs after a failed row too, so the next init() does not start with the old window still open.
void MainWindowTest::cleanup()
{
    m_window.reset();
}

void MainWindowTest::refusesFullScreenAndMaximising_data()
{
    QTest::addColumn<Qt::WindowStates>("asked");
    // The flag type is spelled out because a bare enumerator is a Qt::WindowState, which does not
    // match the column. The combined row needs no cast, since `|` already yields the flags type.
    QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen);
    QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("maximised full screen") << (Qt::WindowFullScreen | Qt::WindowMaximized);
}

// Asked for by the window manager or anyone else, the window goes back to
// its own size and place at once.
void MainWindowTest::refusesFullScreenAndMaximising()
{
    QFETCH(Qt::WindowStates, asked);
    const QRect shown = m_window->geometry();
    m_window->setWindowState(asked);
    // The window may need the event loop to undo the request, so both checks poll. Comparing the
    // whole geometry catches a window that regains its size but not its place.
    QTRY_COMPARE(m_window->windowState(), Qt::WindowNoState);
    QTRY_COMPARE(m_window->geometry(), shown);
    QCOMPARE(m_window->size(), QSize(374, 252));
}

void MainWindowTest::windowShape()
{
    QCOMPARE(m_window->objectName(), "Form1");
    QCOMPARE(m_window->windowTitle(), "Tessivar");
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_window->size(), QSize(374, 252));
    // Equal minimum and maximum sizes make the window impossible to resize.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(background(m_window.get()), QColor(0xC0, 0xFF, 0xFF));

    auto *strip = child<tessivar::TabStrip>(m_window.get(), "SSTab1");
    QVERIFY(strip);
    // The strip is larger than the 374 by 252 window: it reaches 3 pixels past the right edge and
    // 5 past the bottom, where the window cuts it off.
    QCOMPARE(strip->geometry(), QRect(0, 0, 377, 257));
    QTabBar *tabs = strip->tabBar();
    const QStringList captions{"离婚案件", "财产案件", "执行案件", "诉讼保全", "执行标准", "版  权"};
    // Expected frame names in tab order: the calculators' own from their descriptors, then the two
    // pages that have none.
    QStringList frames;
    for (const CalculatorPageDescriptor &page : pages)
        frames << page.frameName;
    frames << "Frame4" << "Frame5"; // the regulation and the credits
    // Checked before the loop, which indexes the captions by tab number and would run past the
    // list if there were a tab too many.
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), captions[i]);
        QCOMPARE(tabs->tabTextColor(i), QColor(0x00, 0x00, 0xC0));
        QCOMPARE(tabs->tabRect(i).top(), 0); // one row
        QCOMPARE(strip->frame(i)->objectName(), frames[i]);
        QCOMPARE(strip->frame(i)->geometry(), QRect(8, 24, 361, 225));
        QCOMPARE(background(strip->frame(i)), QColor(0xFF, 0xC0, 0xC0));
    }
}

void MainWindowTest::startsOnCreditsPageWithEmptyFields()
{
    // Tests that select a calculator tab rely on this start: from the credits, that selection is a
    // real switch.
    QCOMPARE(m_window->tabStrip()->currentIndex(), int(MainWindow::CreditsTab));
    QVERIFY(child<QFrame>(m_window.get(), "Frame5")->isVisible());
    // A page on an unselected tab counts as hidden, so this tells that the credits are in front
    // and not merely present.
    QVERIFY(!child<QFrame>(m_window.get(), "Frame6")->isVisible());
    for (const QLineEdit *edit : m_window->calculatorFields())
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
}

void MainWindowTest::calculatorPageLayout()
{
    QFETCH(int, tab);
    const CalculatorPageDescriptor &descriptor = pages[std::size_t(tab)];

    auto *page = child<QFrame>(m_window.get(), descriptor.frameName);
    QVERIFY(page);
    selectTab(tab); // fonts are applied when a page is first shown
    QVERIFY(page->isVisible());
    // Both rows share one layout and differ in their vertical position alone, so one loop checks
    // caption and field together.
    const struct
    {
        const char *caption;
        const char *captionText;
        const char *field;
        int y;
    } rows[] = {
        {descriptor.amountCaption.name, descriptor.amountCaption.text, descriptor.amountField, 40},
        {descriptor.feeCaption.name, descriptor.feeCaption.text, descriptor.feeField, 80},
    };
    for (const auto &row : rows) {
        const auto *caption = child<QLabel>(page, row.caption);
        QVERIFY(caption);
        QCOMPARE(caption->text(), QString::fromUtf8(row.captionText));
        QCOMPARE(caption->pos(), QPoint(32, row.y));
        QCOMPARE(caption->height(), 19);
        QVERIFY(caption->width() >= caption->sizeHint().width()); // sized to its text
        QCOMPARE(caption->font().pointSizeF(), 14.25);
        const auto *edit = child<QLineEdit>(page, row.field);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), QRect(152, row.y, 161, 25));
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // QFontInfo gives the family the system really resolved, not the one asked for. A silent
        // fallback to some other font therefore fails here.
        QVERIFY(tessivar::songFamilies().contains(QFontInfo(edit->font()).family()));
    }
    const auto *calculate = child<QPushButton>(page, descriptor.calculateButton);
    const auto *reverse = child<QPushButton>(page, descriptor.reverseButton);
    const auto *exit = child<QPushButton>(page, descriptor.exitButton);
    QVERIFY(calculate && reverse && exit);
    QCOMPARE(calculate->text(), "计算");
    QCOMPARE(calculate->geometry(), QRect(24, 168, 105, 25));
    QCOMPARE(reverse->text(), "反算标的");
    QCOMPARE(reverse->geometry(), QRect(144, 168, 97, 25));
    QCOMPARE(exit->text(), "退出");
    QCOMPARE(exit->geometry(), QRect(256, 168, 89, 25));
    const auto *footerLabel = child<QLabel>(page, descriptor.footer);
    QVERIFY(footerLabel);
    // The footer ends exactly at the frame's edges: 8 + 353 = 361 wide and 208 + 17 = 225 high.
    QCOMPARE(footerLabel->geometry(), QRect(8, 208, 353, 17));
    QVERIFY(!footerLabel->text().isEmpty());
}

// In a forward row the amount is the input and the fee the result; a reverse row swaps them. The
// other field may hold text beforehand, to show that it is ignored and overwritten. Both fields
// are checked afterwards because the input is written back too, as the number that was read from
// it.
void MainWindowTest::calculates_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("amountTyped");
    QTest::addColumn<QString>("feeTyped");
    QTest::addColumn<QString>("amountShown");
    QTest::addColumn<QString>("feeShown");

    // Held as an int because the column is one. The enumerator itself would have another type,
    // hence the casts in the rows below as well.
    const int property = MainWindow::PropertyTab;
    QTest::newRow("property forward 150000")
        << property << true << "150000" << "" << "150000" << "3300";
    // Reading stops at the comma, so the amount is 150 and not 150000. The 7 typed as the fee
    // gives way to the result.
    QTest::newRow("property forward reads up to a comma")
        << property << true << "150,000" << "7" << "150" << "50";
    QTest::newRow("property forward drops text after the number")
        << property << true << "12.5万" << "" << "12.5" << "50";
    // Full-width digits count as digits and come back as plain ones.
    QTest::newRow("property forward with full-width digits")
        << property << true << "１５００００" << "" << "150000" << "3300";
    // The number overflows to no usable value, so both fields get the message and neither keeps
    // its old text.
    QTest::newRow("property forward beyond the double range")
        << property << true << "1e400" << "" << "数值超出范围" << "数值超出范围";
    // Taken with the first row, 49950 more in the amount goes with 999 more in the fee, which is 2
    // %.
    QTest::newRow("property reverse 2301")
        << property << false << "abc" << "2301" << "100050" << "2301";
    // An empty fee is read as zero, which is written back, and still gives an amount.
    QTest::newRow("property reverse empty") << property << false << "" << "" << "10000" << "0";
    QTest::newRow("divorce forward 200300")
        << int(MainWindow::DivorceTab) << true << "200300" << "" << "200300" << "102";
    // A reverse calculation leaves the fraction in both fields, while the forward rows expect
    // whole fees.
    QTest::newRow("divorce reverse 100.001")
        << int(MainWindow::DivorceTab) << false << "" << "100.001" << "200000.2" << "100.001";
    QTest::newRow("enforcement forward 10300")
        << int(MainWindow::EnforcementTab) << true << "10300" << "" << "10300" << "54";
    // Where a range of amounts shares one fee, the reverse answer is a bound and not a number.
    // Here that is an upper bound, and in the last preservation row a lower one; the 900000 of the
    // forward row, with its fee of 5000, lies above that 896000.
    QTest::newRow("enforcement reverse 50")
        << int(MainWindow::EnforcementTab) << false << "9" << "50" << "<10000" << "50";
    QTest::newRow("preservation forward 900000")
        << int(MainWindow::PreservationTab) << true << "900000" << "" << "900000" << "5000";
    QTest::newRow("preservation reverse 5000")
        << int(MainWindow::PreservationTab) << false << "" << "5000" << ">896000" << "5000";
}

void MainWindowTest::calculates()
{
    QFETCH(int, tab);
    QFETCH(bool, forward);
    QFETCH(QString, amountTyped);
    QFETCH(QString, feeTyped);
    QFETCH(QString, amountShown);
    QFETCH(QString, feeShown);

    const CalculatorPageDescriptor &page = pages[std::size_t(tab)];
    // The switch comes before the typing because switching tabs empties the fields.
    selectTab(tab);
    typeText(field(page.amountField), amountTyped);
    typeText(field(page.feeField), feeTyped);
    QTest::mouseClick(child<QPushButton>(m_window.get(),
                                         forward ? page.calculateButton : page.reverseButton),
                      Qt::LeftButton);
    QCOMPARE(field(page.amountField)->text(), amountShown);
    QCOMPARE(field(page.feeField)->text(), feeShown);
}

void MainWindowTest::decimalPointSurvivesACommaLocale()
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char *previousC = std::setlocale(LC_ALL, nullptr);
    // The string is copied because a later setlocale() call may overwrite the storage the pointer
    // refers to.
    const std::string savedC = previousC ? previousC : "C";
    // If the locale is not installed the call fails and changes nothing. The test then still
    // covers Qt's own locale, set just above.
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // where installed

    selectTab(MainWindow::PropertyTab);
    const tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::PropertyTab);
    page->amountField()->setText("200000.2");
    auto *calculate = qobject_cast<QPushButton *>(page->control(PageControl::CalculateButton));
    QTest::mouseClick(calculate, Qt::LeftButton);
    // A comma written by the first click would show up now: "200000,2" would be read as 200000.
    QTest::mouseClick(calculate, Qt::LeftButton); // reads back what it wrote
    // The texts are taken out first and compared last. A failing QCOMPARE returns from the
    // function at once and would leave the German locales in force for the tests that follow.
    const QString amount = page->amountField()->text();
    const QString fee = page->feeField()->text();

    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(previous);
    QCOMPARE(amount, "200000.2");
    QCOMPARE(fee, "4300");
}

// The amount is complete and valid, so a key that triggered a calculation would fill the fee.
// Escape must neither clear the field nor close the window.
void MainWindowTest::enterAndEscapeComputeNothing()
{
    selectTab(MainWindow::PropertyTab);
    const tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::PropertyTab);
    QLineEdit *amount = page->amountField();
    amount->setFocus();
    QTest::keyClicks(amount, "150000");
    QTest::keyClick(amount, Qt::Key_Return);
    QTest::keyClick(amount, Qt::Key_Enter);
    QTest::keyClick(amount, Qt::Key_Escape);
    QCOMPARE(amount->text(), "150000");
    QVERIFY(page->feeField()->text().isEmpty());
    QVERIFY(m_window->isVisible());
}

void MainWindowTest::fieldsHaveNoLengthLimit()
{
    selectTab(MainWindow::PropertyTab);
    const tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::PropertyTab);
    // A QLineEdit holds 32767 characters unless told otherwise, and setText() cuts off the rest.
    // This text has 6 + 1048576 = 1048582, so the size comparison below fails if a limit is left
    // in place.
    const QString pasted = "150000" + QString(1 << 20, QChar(u'元'));
    page->amountField()->setText(pasted);
    QCOMPARE(page->amountField()->text().size(), pasted.size());
    QTest::mouseClick(qobject_cast<QPushButton *>(page->control(PageControl::CalculateButton)),
                      Qt::LeftButton);
    // Reading stops at the first 元, and writing the number back drops the million characters after
    // it.
    QCOMPARE(page->amountField()->text(), "150000");
    QCOMPARE(page->feeField()->text(), "3300");
}

// A calculated field explains its number in its tool tip and tells a screen
// reader so, for as long as the two fields hold what the calculation wrote.
void MainWindowTest::resultsAreExplained()
{
    QFETCH(int, tab);
    const CalculatorPageDescriptor &page = pages[std::size_t(tab)];
    QLineEdit *amount = field(page.amountField);
    QLineEdit *fee = field(page.feeField);
    // Fields may have a description of their own before any calculation. It is noted now so that
    // `unexplained` can check that it comes back unchanged, rather than that it is empty.
    const QString ownDescription[] = {amount->accessibleDescription(),
                                      fee->accessibleDescription()};
    // The tool tip, where a screen reader is told of it in one short line
    // as the field's description: the note itself for a field read in part,
    // else that Shift+F1 reads the whole.
    const auto explanation = [](const QLineEdit *edit) {
        const QString description = edit->accessibleDescription();
        const bool told = !description.contains(QLatin1Char('\n'))
                          && (description.endsWith(edit->toolTip())
                              || description.contains(QStringLiteral("Shift+F1")));
        return told ? edit->toolTip() : QStringLiteral("described as: ") + description;
    };
    // True when neither field has a tool tip and both have their own descriptions back.
    const auto unexplained = [&] {
        return amount->toolTip().isEmpty() && fee->toolTip().isEmpty()
               && amount->accessibleDescription() == ownDescription[0]
               && fee->accessibleDescription() == ownDescription[1];
    };
    const auto click = [&](PageControl button) {
        QTest::mouseClick(qobject_cast<QPushButton *>(
                              m_window->calculatorPage(MainWindow::Tab(tab))->control(button)),
                          Qt::LeftButton);
    };
    // Asks the fee calculation itself for the wording, using the texts the fields hold at the
    // time. It has to be called before the click, which rewrites them. What is tested is thus that
    // the page passes the explanation on, not the arithmetic.
    const auto expected = [&](fees::Direction direction) {
        return fees::calculate(page.feeKind, direction, amount->text().toStdU16String(),
                               fee->text().toStdU16String());
    };

    selectTab(tab);
    typeText(amount, "1500000");
    // Typing alone explains nothing; it takes a calculation.
    QVERIFY(unexplained());
    const std::string breakdown = expected(fees::Direction::Forward).feeExplanation;
    click(PageControl::CalculateButton);
    QCOMPARE(explanation(fee), QString::fromStdString(breakdown));
    QVERIFY(explanation(fee).contains(QStringLiteral("合计")));
    // Forward, the explanation belongs to the fee. The amount was read in full, so there is
    // nothing to note on it.
    QVERIFY(amount->toolTip().isEmpty());

    // Shown where the pointer rests.
    const ShownToolTip shown = restPointerOn(fee);
    QTRY_VERIFY(QToolTip::isVisible());
    // Blanks are left out of the comparison, so only the wording has to agree and not how the
    // lines are spaced.
    QCOMPARE(withoutBlanks(shown.text), withoutBlanks(fee->toolTip()));

    typeText(amount, "0"); // the amount the fee was reckoned from is gone
    QVERIFY(unexplained());
    QTRY_VERIFY(!QToolTip::isVisible()); // not even on screen, once Qt has faded it

    fee->setText("3300");
    // Now the amount is the result, so its explanation is the one expected.
    const std::string howReached = expected(fees::Direction::Reverse).amountExplanation;
    click(PageControl::ReverseButton);
    QCOMPARE(explanation(amount), QString::fromStdString(howReached));
    QVERIFY(!howReached.empty());
    QVERIFY(fee->toolTip().isEmpty());
    // Removing one digit from the fee is enough to void the explanation on the amount, although
    // the amount itself is not edited.
    QTest::keyClick(fee, Qt::Key_Backspace);
    QVERIFY(unexplained());

    // Calculates in both directions without an edit in between, so the first explanation has to be
    // removed by the second calculation and not by typing.
    click(PageControl::ReverseButton);
    QVERIFY(!amount->toolTip().isEmpty());
    click(PageControl::CalculateButton); // the next calculation explains the fee only
    QVERIFY(amount->toolTip().isEmpty());
    QVERIFY(!fee->toolTip().isEmpty());
    // Moves on to the next tab: from the calculator at 3 that is the regulation at 4.
    selectTab((tab + 1) % (MainWindow::CreditsTab + 1));
    QVERIFY(unexplained());

    // Nothing to explain beyond what a field shows exactly.
    selectTab(tab);
    // Beyond the double range both fields show a message, and a message has no reckoning to
    // explain.
    amount->setText("1e400");
    click(PageControl::CalculateButton);
    QVERIFY(unexplained());

    // A text not read whole: the field it was read from says what was left,
    // in its tool tip and to a screen reader, and shows what was read.
    amount->setText(QString());
    typeText(amount, "1,500,000");
    click(PageControl::CalculateButton);
    QCOMPARE(amount->text(), "1");
    const QString commaNote = QStringLiteral("读入 1；“,500,000” 未计入：数字中不能有逗号或“万”。");
    QCOMPARE(explanation(amount), commaNote);
    QCOMPARE(restPointerOn(amount).text, commaNote);
    // Both fields carry an explanation at once here: the amount says what was left out, the fee
    // how it was reckoned from the 1 that was read.
    QVERIFY(explanation(fee).contains(QStringLiteral("合计")));
    fee->setText(QStringLiteral("3300元整"));
    click(PageControl::ReverseButton);
    QCOMPARE(fee->text(), "3300");
    QCOMPARE(explanation(fee), QStringLiteral("读入 3300；“元整” 未计入：只计开头的数字。"));
    // After the reverse calculation the roles are swapped: the note sits on the fee, and the
    // amount still has a tool tip.
    QVERIFY(!amount->toolTip().isEmpty());
}

void MainWindowTest::tabSwitchEmptiesEveryField_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    const char *names[] = {"divorce", "property", "enforcement", "preservation", "regulation",
                           "credits"};
    // Covers each tab as the start and as the target once, with the credits at 5 wrapping round to
    // the divorce page at 0. The extra row after the loop jumps over a tab.
    for (int from = 0; from < 6; ++from) {
        const int to = (from + 1) % 6;
        QTest::addRow("%s to %s", names[from], names[to]) << from << to;
    }
    QTest::newRow("property to preservation") << 1 << 3;
}

void MainWindowTest::tabSwitchEmptiesEveryField()
{
    QFETCH(int, from);
    QFETCH(int, to);

    selectTab(from);
    // Filled after the switch, which would have emptied them again. All pages' fields are filled,
    // including hidden ones, since a switch must clear those too.
    for (QLineEdit *edit : m_window->calculatorFields())
        edit->setText("150000");
    // A real click in the middle of the target tab, so the path a user takes is tested and not
    // just the call in selectTab().
    QTest::mouseClick(m_window->tabStrip()->tabBar(), Qt::LeftButton, {},
                      m_window->tabStrip()->tabBar()->tabRect(to).center());
    QCOMPARE(m_window->tabStrip()->currentIndex(), to);
    for (const QLineEdit *edit : m_window->calculatorFields()) {
        QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        // Emptied for good: undo does not bring the old text back.
        QVERIFY2(!edit->isUndoAvailable(), qPrintable(edit->objectName()));
    }
}

void MainWindowTest::fieldsAreEmptiedInOrder()
{
    QStringList emptied;
    for (QLineEdit *edit : m_window->calculatorFields()) {
        // Each field needs some text, because textChanged is not emitted when an empty field is
        // set to empty. Connecting after this line keeps the filling itself out of the list.
        edit->setText("1");
        connect(edit, &QLineEdit::textChanged, this,
                [&emptied, edit] { emptied << edit->objectName(); });
    }
    selectTab(MainWindow::RegulationTab);
    // Comparing the whole list also catches a field that changes twice or not at all. The order is
    // not that of the numbers in the names: Text11 and Text12 come before Text7.
    QCOMPARE(emptied, (QStringList{"Text1", "Text2", "Text11", "Text12", "Text7", "Text8", "Text9",
                                   "Text13"}));
}

// The Tab key walks from the tab strip through the page's controls in the
// page's own order, and back to the tab strip.
void MainWindowTest::focusOrder()
{
    QFETCH(int, tab);
    QStringList order;
    for (QWidget *control : m_window->calculatorPage(MainWindow::Tab(tab))->focusOrder())
        order << control->objectName();

    m_window->activateWindow();
    // Without an active window QApplication::focusWidget() returns null, and the key clicks below
    // would have no target.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    selectTab(tab);
    QTabBar *tabs = m_window->tabStrip()->tabBar();
    // Gives the walk a known start, so that the first Tab key leads to the first control in the
    // order.
    tabs->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), tabs);
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        // Each key goes to the widget that has the focus by then, as it would from a keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tabs); // the tab strip comes first again
}

void MainWindowTest::regulationPageScrollsToTheLastArticle()
{
    auto *view = child<QTextEdit>(m_window.get(), "RichTextBox2");
    QVERIFY(view);
    QCOMPARE(view->parentWidget()->objectName(), "Frame4");
    QCOMPARE(view->geometry(), QRect(2, 8, 356, 214));
    QVERIFY(view->isReadOnly());
    QVERIFY(view->document()->isEmpty()); // read on first showing, not at start

    selectTab(MainWindow::RegulationTab);
    QVERIFY(view->isVisible());
    QVERIFY(view->document()->toPlainText().contains("诉讼费用交纳办法"));
    QVERIFY(tessivar::songFamilies().contains(QFontInfo(view->document()->defaultFont()).family()));

    QScrollBar *bar = view->verticalScrollBar();
    // A maximum above zero means the text is longer than the view. Otherwise the scrolling below
    // would prove nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // If the text is not found, the cursor is null and its block invalid, which the next check
    // catches.
    const QTextBlock last = view->document()->find("第五十六条").block();
    QVERIFY(last.isValid());
    // The layout gives the block's place in the whole document. Moving it up by the scroll value
    // turns that into the view's coordinates: a block at 5000 with the bar at 4850 lies at 150.
    const QRectF onScreen = view->document()->documentLayout()->blockBoundingRect(last)
                                .translated(0, -bar->value());
    QVERIFY(view->viewport()->rect().contains(onScreen.toRect()));
}

void MainWindowTest::creditsLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size"); // empty: sized to its text

    QTest::newRow("name") << "Label14" << QPoint(168, 16) << "姓名：Tessivar" << QSize();
    QTest::newRow("organisation") << "Label15" << QPoint(168, 39) << "单位：Tessivar 开发组" << QSize();
    QTest::newRow("telephone") << "Label16" << QPoint(168, 62) << "电话：暂无" << QSize();
    QTest::newRow("mobile") << "Label17" << QPoint(168, 84) << "手机：暂无" << QSize();
    QTest::newRow("e-mail") << "Label21" << QPoint(168, 107) << "电邮：tessivar@example.org" << QSize();
    QTest::newRow("disclaimer, first part")
        << "Label18" << QPoint(168, 130) << "说明：本产品仅供参考，" << QSize();
    QTest::newRow("disclaimer, second part") << "Label19" << QPoint(168, 153) << "具体以立案庭审查为准。" << QSize();
    QTest::newRow("web address") << "Label22" << QPoint(168, 176) << "网址：example.org/tessivar" << QSize();
    QTest::newRow("acknowledgement")
        << "Label20" << QPoint(8, 200) << "感谢人民法院立案庭各位同志的大力支持！！！"
        << QSize(360, 14);
    QTest::newRow("exit") << "Label23" << QPoint(296, 16) << "退   出" << QSize(47, 12);
}

void MainWindowTest::creditsLabels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);
    QFETCH(QSize, size);

    const auto *frame = child<QFrame>(m_window.get(), "Frame5");
    const auto *label = child<QLabel>(frame, name);
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), position);
    // A default QSize counts as empty, so those labels are measured against their own size hint,
    // which follows the font in use.
    QCOMPARE(label->size(), size.isEmpty() ? label->sizeHint() : size);
    if (size.isEmpty()) {
        QVERIFY2(QRect(QPoint(), frame->size()).contains(label->geometry()), "inside the page");
    } else {
        // A box of its own, which may reach past the page: its text is whole,
        // centred in it, and inside the page.
        const auto *box = dynamic_cast<const tessivar::InkCentredLabel *>(label);
        QVERIFY(box);
        const qreal textWidth = box->drawnTextWidth();
        QVERIFY(textWidth <= label->width());
        // For the acknowledgement at x 8 and 360 wide, the box ends at 368, past the frame's 361.
        // A text of, say, 300 would start at 8 + 30 = 38 and end at 338, well inside, so the text
        // is checked and not the box.
        const qreal left = label->x() + (label->width() - textWidth) / 2;
        QVERIFY(left >= 0 && left + textWidth <= frame->width());
    }
}

void MainWindowTest::creditsPictureAndExitLabel()
{
    const auto *frame = child<QFrame>(m_window.get(), "Frame5");
    const auto *picture = child<QLabel>(frame, "Image1");
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), QRect(8, 16, 141, 173));
    QVERIFY(picture->hasScaledContents());
    QVERIFY(!picture->pixmap().isNull()); // a failed load would leave it empty
    // Decoded for the screen's density: sharp at a device pixel ratio of 2.
    QCOMPARE(picture->pixmap().devicePixelRatio(), picture->devicePixelRatioF());
    // The logical size stays that of the label. At a ratio of 2 this is 282 by 346 pixels, which
    // the source's 319 by 365 can still fill without enlarging.
    QCOMPARE(picture->pixmap().deviceIndependentSize(), QSizeF(141, 173));
    QImageReader source(":/credits.jpg");
    QCOMPARE(source.format(), "jpeg");
    QCOMPARE(source.size(), QSize(319, 365));

    const auto *thanks = child<QLabel>(frame, "Label20");
    QVERIFY(thanks->font().bold());
    QCOMPARE(thanks->font().pointSizeF(), 10.5);
    QVERIFY(tessivar::songFamilies().contains(QFontInfo(thanks->font()).family()));
    QCOMPARE(thanks->palette().color(QPalette::WindowText), QColor(0x80, 0x40, 0x40));

    const auto *exit = child<QLabel>(frame, "Label23");
    QVERIFY(exit->autoFillBackground());
    QCOMPARE(exit->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
    QCOMPARE(exit->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    QVERIFY(exit->font().bold());
    QCOMPARE(exit->font().pointSizeF(), 9.0);
    QVERIFY(tessivar::songFamilies().contains(QFontInfo(exit->font()).family()));

    // The custom cursor shows over the exit label, and only there.
    QCOMPARE(exit->cursor().shape(), Qt::BitmapCursor);
    for (const QWidget *other : frame->findChildren<QWidget *>()) {
        // The attribute is tested because cursor() would also return one inherited from a parent.
        // It is set on a widget with a cursor of its own.
        if (other != exit)
            QVERIFY2(!other->testAttribute(Qt::WA_SetCursor), qPrintable(other->objectName()));
    }
    QVERIFY(!frame->testAttribute(Qt::WA_SetCursor));
}

// The rows for 23 and 24 mark the step between the two images. Each image has its own hotspot, so
// a size paired with the wrong hotspot fails as well.
void MainWindowTest::exitCursorFitsTheDesktopPointer_data()
{
    QTest::addColumn<QByteArray>("pointerSize"); // XCURSOR_SIZE, as a desktop sets it
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<QPoint>("hotspot");
    QTest::newRow("16 px pointer") << QByteArray("16") << 16 << QPoint(0, 0);
    QTest::newRow("23 px pointer") << QByteArray("23") << 16 << QPoint(0, 0);
    QTest::newRow("24 px pointer, as most desktops") << QByteArray("24") << 32 << QPoint(1, 1);
    QTest::newRow("48 px pointer") << QByteArray("48") << 32 << QPoint(1, 1);
    // Unset or unreadable: a 48th of the 600 px offscreen screen's height.
    QTest::newRow("no size") << QByteArray() << 16 << QPoint(0, 0);
    QTest::newRow("not a number") << QByteArray("large") << 16 << QPoint(0, 0);
}

// The 16x16 image where the desktop's pointer is small, the 32x32 one where
// it has the usual size; the smooth drawing on high-density screens.
void MainWindowTest::exitCursorFitsTheDesktopPointer()
{
    QFETCH(QByteArray, pointerSize);
    QFETCH(int, imageSize);
    QFETCH(QPoint, hotspot);
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("on Windows the pointer's size is the system's, not the X cursor library's");

    const QByteArray kept = qgetenv("XCURSOR_SIZE");
    // A guard restores the variable on every way out, including a failed comparison and the early
    // return below. A null value means it was not set at all, so it is removed again rather than
    // set to an empty text.
    const auto restore = qScopeGuard([&kept] {
        kept.isNull() ? qunsetenv("XCURSOR_SIZE") : qputenv("XCURSOR_SIZE", kept);
    });
    if (pointerSize.isNull())
        qunsetenv("XCURSOR_SIZE");
    else
        qputenv("XCURSOR_SIZE", pointerSize);
    // A new page is built here because the window's own was made in init(), before the variable
    // was changed.
    const tessivar::CreditsPage page;
    const QCursor cursor = page.exitLabel()->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    // On dense screens the table's size and hotspot do not apply: one drawing of 64 by 64 pixels
    // stands for 32 by 32, whatever the pointer size.
    if (page.devicePixelRatioF() > 1.25) {
        QCOMPARE(cursor.pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(cursor.pixmap().deviceIndependentSize(), QSizeF(32, 32));
        QCOMPARE(cursor.hotSpot(), QPoint(2, 2)); // in the image's pixels, as X takes it
        return;
    }
    QCOMPARE(cursor.pixmap().devicePixelRatio(), 1.0);
    QCOMPARE(cursor.pixmap().size(), QSize(imageSize, imageSize));
    QCOMPARE(cursor.hotSpot(), hotspot);
}

void MainWindowTest::windowIcon()
{
    const QIcon icon = m_window->windowIcon();
    QVERIFY(!icon.isNull());
    // The order counts too, as the lists are compared element by element.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
}

void MainWindowTest::qtOwnMenusAreChinese_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("holds");
    QTest::addColumn<bool>("byShiftF10"); // or as the Menu key asks, through the window system
    // Two widgets, each opened in two ways, make four rows.
    for (const bool byShiftF10 : {false, true}) {
        const char *keys = byShiftF10 ? "Shift+F10" : "Menu key";
        QTest::addRow("amount field, %s", keys)
            << int(MainWindow::PropertyTab) << "Text1"
            << QStringList{"剪切", "复制", "粘贴", "删除", "全选"} << byShiftF10;
        QTest::addRow("regulation, %s", keys)
            << int(MainWindow::RegulationTab) << "RichTextBox2" << QStringList{"复制"} << byShiftF10;
    }
}

// The context menus Qt makes itself read in Chinese, whatever the locale;
// Shift+F10 opens them as the Menu key does.
void MainWindowTest::qtOwnMenusAreChinese()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QStringList, holds);
    QFETCH(bool, byShiftF10);
    selectTab(tab);
    auto *widget = child<QWidget>(m_window.get(), name);
    QVERIFY(widget);
    widget->setFocus();
    if (byShiftF10) {
        // The key press has to be turned into a menu request by the program, whereas the other
        // branch sends the widget that request directly.
        QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              widget->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(widget, &ask);
    }
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());

    // Matches a mnemonic in brackets, or a lone ampersand. With the text after the tab cut off
    // first, "剪切(&T)\tCtrl+X" becomes "剪切(&T)" and then "剪切".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    QStringList said;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // What the menu item says, its mnemonic and shortcut aside.
        const QString words = action->text().section(QLatin1Char('\t'), 0, 0).remove(mnemonic);
        // Shortcuts and mnemonics are gone by now, so a Latin letter left over means an
        // untranslated item.
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(words));
        said << words;
    }
    // The listed words must be present, but the menu may hold more.
    for (const QString &word : holds)
        QVERIFY2(said.contains(word), qPrintable(said.join(QLatin1Char(' '))));
    // An open popup would still be the active one when the next row looks for its menu.
    menu->close();
}

void MainWindowTest::exitEndsTheProgram_data()
{
    QTest::addColumn<int>("tab");
    for (std::size_t tab = 0; tab < pages.size(); ++tab)
        QTest::addRow("%s on the %s page", pages[tab].exitButton, pages[tab].key) << int(tab);
    QTest::newRow("Label23 on the credits page") << int(MainWindow::CreditsTab);
}

void MainWindowTest::exitEndsTheProgram()
{
    QFETCH(int, tab);

    selectTab(tab);
    // The credits page is not a calculator page and has no exit button among named controls; its
    // exit is a label.
    QWidget *exit = tab == MainWindow::CreditsTab
                        ? child<QLabel>(m_window.get(), "Label23")
                        : m_window->calculatorPage(MainWindow::Tab(tab))
                              ->control(PageControl::ExitButton);
    QVERIFY(exit);
    QVERIFY(exit->isVisible());

    // The event loop ends on its own once the click closes the window.
    QCOMPARE(exitCodeAfterClicking(exit), 0);
    // The window is closed but must still exist: m_window owns it and cleanup() deletes it, so it
    // must not delete itself on closing.
    QVERIFY(!m_window->isVisible());
}

// Supplies main(), with a QApplication made before the tests run. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
