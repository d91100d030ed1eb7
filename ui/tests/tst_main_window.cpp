// The main window on the offscreen platform: its shape, the calculator pages
// driven through their named widgets, tab switching and the exit controls.
#include "exit_check.h"
#include "fonts.h"
#include "main_window.h"
#include "startup.h"
#include "tab_strip.h"

#include <QtTest>

#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

using tessivar::MainWindow;

namespace {

// The order is part of the test: fieldsAreEmptiedInOrder() compares it with the order in which the
// fields are emptied. It is not the order of the tabs, since the property page's fields come
// before the divorce page's.
const QStringList allCalculatorFields{
    "Text1", "Text2", "Text11", "Text12", "Text7", "Text8", "Text9", "Text13",
};

// Searches all levels below the parent. A name that is not found gives null and a warning with the
// type and name, since a bare QVERIFY on the pointer would not say which widget was missing.
template<typename T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// Three pages each have a button named Command10, so the search starts at the page's frame; from
// the window it could return another page's button. The frame must exist, as its pointer is used
// unchecked.
QPushButton *exitButton(const MainWindow &window, const QString &frame)
{
    return child<QFrame>(&window, frame)->findChild<QPushButton *>(
        frame == "Frame1" ? "Command9" : "Command10");
}

// The control that ends the program on the given page: a label on the credits page, a push button
// on the calculator pages. Frame4, the regulation page, is not among the frames the tests pass
// here.
QWidget *exitControl(const MainWindow &window, const QString &frame)
{
    if (frame == "Frame5")
        return child<QLabel>(&window, "Label23");
    return exitButton(window, frame);
}

// Types as a user would: ASCII through key presses, everything else as text
// committed by an input method.
void typeText(QLineEdit *edit, const QString &text)
{
    // Goes by UTF-16 units, so the text must not hold characters that need a surrogate pair.
    // "12.5万" becomes four key clicks and one commit.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // Full-width digits and Chinese characters have no key that a key click could stand
            // for. A commit string enters them the way an input method does, through the field's
            // own input handling.
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(edit, &commit);
        }
    }
}

// The colour the palette gives for the role the widget fills its background with. This is read
// from the settings, not from drawn pixels.
QColor background(const QWidget *widget)
{
    return widget->palette().color(widget->backgroundRole());
}

} // namespace

// Each test function, and each data row of one, gets a fresh window from init() and loses it in
// cleanup(), so no row sees text or a selected tab that another left behind.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowShape();
    void startsOnCreditsPageWithEmptyFields();
    void calculatorPageLayout_data();
    void calculatorPageLayout();
    void calculates_data();
    void calculates();
    void decimalPointSurvivesACommaLocale();
    void enterAndEscapeComputeNothing();
    void fieldsHaveNoLengthLimit();
    void tabSwitchEmptiesEveryField_data();
    void tabSwitchEmptiesEveryField();
    void fieldsAreEmptiedInOrder();
    void focusOrder_data();
    void focusOrder();
    void regulationPageScrollsToTheLastArticle();
    void creditsLabels_data();
    void creditsLabels();
    void creditsPictureAndExitLabel();
    void windowIcon();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();

private:
    void selectTab(int index) { m_window->tabStrip()->setCurrentIndex(index); }
    // Finds the tab by the object name of its frame, so that the data rows need no tab numbers. A
    // name that matches no frame leaves the current tab as it is.
    void selectFrame(const QString &frame)
    {
        for (int i = 0; i < m_window->tabStrip()->tabBar()->count(); ++i) {
            if (m_window->tabStrip()->frame(i)->objectName() == frame)
                selectTab(i);
        }
    }
    [[nodiscard]] QLineEdit *field(const QString &name) const
    {
        return child<QLineEdit>(m_window.get(), name);
    }

    std::unique_ptr<MainWindow> m_window;
};

// Waits until the window is exposed, because the tests go on to click in it and to check what is
// visible. If the wait fails, Qt Test skips the test function for that row.
void MainWindowTest::init()
{
    m_window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void MainWindowTest::cleanup()
{
    // The old window goes before init() shows the next one, so the two never exist side by side.
    m_window.reset();
}

void MainWindowTest::windowShape()
{
    QCOMPARE(m_window->objectName(), "Form1");
    QCOMPARE(m_window->windowTitle(), "Tessivar");
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m_window->size(), QSize(374, 252));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(background(m_window.get()), QColor(0xC0, 0xFF, 0xFF));

    auto *strip = child<tessivar::TabStrip>(m_window.get(), "SSTab1");
    QVERIFY(strip);
    // Larger than the window on purpose: 377 by 257 against 374 by 252 lets the window cut off
    // three pixels at the right and five at the bottom, and the strip's borders with them.
    QCOMPARE(strip->geometry(), QRect(0, 0, 377, 257));
    QTabBar *tabs = strip->tabBar();
    const QStringList captions{"离婚案件", "财产案件", "执行案件", "诉讼保全", "执行标准", "版  权"};
    const QStringList frames{"Frame1", "Frame6", "Frame2", "Frame3", "Frame4", "Frame5"};
    QCOMPARE(tabs->count(), captions.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), captions[i]);
        QCOMPARE(tabs->tabTextColor(i), QColor(0x00, 0x00, 0xC0));
        QCOMPARE(tabs->tabRect(i).top(), 0); // one row
        QCOMPARE(strip->frame(i)->objectName(), frames[i]);
        // The page frame's twips at 15 to the pixel: 120, 360, 5415 and 3375 give 8, 24, 361 and
        // 225.
        QCOMPARE(strip->frame(i)->geometry(), QRect(8, 24, 361, 225));
        QCOMPARE(background(strip->frame(i)), QColor(0xFF, 0xC0, 0xC0));
    }
}

void MainWindowTest::startsOnCreditsPageWithEmptyFields()
{
    QCOMPARE(m_window->tabStrip()->currentIndex(), int(MainWindow::CreditsTab));
    QVERIFY(child<QFrame>(m_window.get(), "Frame5")->isVisible());
    QVERIFY(!child<QFrame>(m_window.get(), "Frame6")->isVisible());
    // Searching from the window reaches the fields on hidden pages too.
    for (const QString &name : allCalculatorFields)
        QVERIFY2(field(name)->text().isEmpty(), qPrintable(name));
}

void MainWindowTest::calculatorPageLayout_data()
{
    QTest::addColumn<QString>("frame");
    // Entries 0 and 1 are the object names of the two labels, 2 and 3 the texts they must show,
    // which is why the test reads captions[row + 2]. Row 0 is the amount, row 1 the fee.
    QTest::addColumn<QStringList>("captions"); // names then texts
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("buttons"); // calculate, reverse
    QTest::addColumn<QString>("footer");

    // The numbers in the names follow no common order. Here Command6 calculates and Command5
    // reverses, while on the property page it is Command1 and Command2; a row must be filled in by
    // what each control does.
    QTest::newRow("divorce") << "Frame1"
                             << QStringList{"Label12", "Label11", "诉讼  标的：", "案件受理费："}
                             << QStringList{"Text12", "Text11"}
                             << QStringList{"Command6", "Command5"} << "Label3";
    QTest::newRow("property") << "Frame6"
                              << QStringList{"Label1", "Label2", "诉讼  标的：", "案件受理费："}
                              << QStringList{"Text1", "Text2"}
                              << QStringList{"Command1", "Command2"} << "Label4";
    QTest::newRow("enforcement") << "Frame2"
                                 << QStringList{"Label8", "Label7", "执行  标的：", "执  行  费："}
                                 << QStringList{"Text8", "Text7"}
                                 << QStringList{"Command4", "Command3"} << "Label5";
    QTest::newRow("preservation") << "Frame3"
                                  << QStringList{"Label9", "Label13", "保全  标的：", "保  全  费："}
                                  << QStringList{"Text9", "Text13"}
                                  << QStringList{"Command7", "Command8"} << "Label6";
}

void MainWindowTest::calculatorPageLayout()
{
    QFETCH(QString, frame);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, buttons);
    QFETCH(QString, footer);

    auto *page = child<QFrame>(m_window.get(), frame);
    QVERIFY(page);
    selectFrame(frame); // fonts are applied when a page is first shown
    QVERIFY(page->isVisible());
    for (int row = 0; row < 2; ++row) {
        const int y = row == 0 ? 40 : 80;
        const auto *caption = child<QLabel>(page, captions[row]);
        QVERIFY(caption);
        QCOMPARE(caption->text(), captions[row + 2]);
        QCOMPARE(caption->pos(), QPoint(32, y));
        QCOMPARE(caption->height(), 19);
        QVERIFY(caption->width() >= caption->sizeHint().width()); // sized to its text
        QCOMPARE(caption->font().pointSizeF(), 14.25);
        const auto *edit = child<QLineEdit>(page, fields[row]);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), QRect(152, y, 161, 25));
        // The mask leaves out the vertical part of the alignment, which would otherwise spoil the
        // comparison.
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        // QFontInfo tells the family really used, not the one asked for, so a silent fallback to
        // some other face fails here.
        QVERIFY(tessivar::songFamilies().contains(QFontInfo(edit->font()).family()));
    }
    const auto *calculate = child<QPushButton>(page, buttons[0]);
    const auto *reverse = child<QPushButton>(page, buttons[1]);
    const auto *exit = exitButton(*m_window, frame);
    QVERIFY(calculate && reverse && exit);
    QCOMPARE(calculate->text(), "计算");
    QCOMPARE(calculate->geometry(), QRect(24, 168, 105, 25));
    QCOMPARE(reverse->text(), "反算标的");
    QCOMPARE(reverse->geometry(), QRect(144, 168, 97, 25));
    QCOMPARE(exit->text(), "退出");
    QCOMPARE(exit->geometry(), QRect(256, 168, 89, 25));
    const auto *footerLabel = child<QLabel>(page, footer);
    QVERIFY(footerLabel);
    // The footer ends flush with the page's lower right corner: 8 + 353 = 361 and 208 + 17 = 225,
    // the size of the frame.
    QCOMPARE(footerLabel->geometry(), QRect(8, 208, 353, 17));
    QVERIFY(!footerLabel->text().isEmpty());
}

// Each row types into both fields, presses one button and states what both fields show afterwards.
// The button decides which field is read; the typed columns may hold text that the result must
// replace.
void MainWindowTest::calculates_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("amountField");
    QTest::addColumn<QString>("feeField");
    QTest::addColumn<QString>("amountTyped");
    QTest::addColumn<QString>("feeTyped");
    QTest::addColumn<QString>("amountShown");
    QTest::addColumn<QString>("feeShown");

    const int property = MainWindow::PropertyTab;
    // Together with the reverse row for 2301 this pins down one rate: 150000 is 49950 more than
    // 100050, and 3300 is 999 more than 2301, which makes 2 per cent.
    QTest::newRow("property forward 150000")
        << property << "Command1" << "Text1" << "Text2" << "150000" << "" << "150000" << "3300";
    // The comma ends the number, so 150 is what counts. The amount field is rewritten with the
    // number that was read, and the 7 in the fee field gives way to the result.
    QTest::newRow("property forward reads up to a comma")
        << property << "Command1" << "Text1" << "Text2" << "150,000" << "7" << "150" << "50";
    QTest::newRow("property forward drops text after the number")
        << property << "Command1" << "Text1" << "Text2" << "12.5万" << "" << "12.5" << "50";
    QTest::newRow("property forward with full-width digits")
        << property << "Command1" << "Text1" << "Text2" << "１５００００" << "" << "150000"
        << "3300";
    // 1e400 has the form of a number but exceeds what a double can hold, about 1.8e308. Both
    // fields then show the message, so no old fee is left beside it.
    QTest::newRow("property forward beyond the double range")
        << property << "Command1" << "Text1" << "Text2" << "1e400" << "" << "数值超出范围"
        << "数值超出范围";
    // Only the fee is read in this direction: "abc" in the amount field does no harm and is
    // overwritten.
    QTest::newRow("property reverse 2301")
        << property << "Command2" << "Text1" << "Text2" << "abc" << "2301" << "100050" << "2301";
    // An empty fee counts as 0, and the reverse calculation writes that 0 into the field.
    QTest::newRow("property reverse empty")
        << property << "Command2" << "Text1" << "Text2" << "" << "" << "10000" << "0";
    QTest::newRow("divorce forward 200300")
        << int(MainWindow::DivorceTab) << "Command6" << "Text12" << "Text11" << "200300" << ""
        << "200300" << "102";
    // The fee is kept with its decimals here, whereas the forward rows expect whole fees, such as
    // 102 for 200300.
    QTest::newRow("divorce reverse 100.001")
        << int(MainWindow::DivorceTab) << "Command5" << "Text12" << "Text11" << "" << "100.001"
        << "200000.2" << "100.001";
    QTest::newRow("enforcement forward 10300")
        << int(MainWindow::EnforcementTab) << "Command4" << "Text8" << "Text7" << "10300" << ""
        << "10300" << "54";
    // The answer is a bound instead of a figure, and the 9 typed as an amount plays no part in it.
    QTest::newRow("enforcement reverse 50")
        << int(MainWindow::EnforcementTab) << "Command3" << "Text8" << "Text7" << "9" << "50"
        << "<10000" << "50";
    QTest::newRow("preservation forward 900000")
        << int(MainWindow::PreservationTab) << "Command7" << "Text9" << "Text13" << "900000" << ""
        << "900000" << "5000";
    // A lower bound, in keeping with the forward row above: 900000 lies above 896000 and costs the
    // same 5000.
    QTest::newRow("preservation reverse 5000")
        << int(MainWindow::PreservationTab) << "Command8" << "Text9" << "Text13" << "" << "5000"
        << ">896000" << "5000";
}

void MainWindowTest::calculates()
{
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, amountField);
    QFETCH(QString, feeField);
    QFETCH(QString, amountTyped);
    QFETCH(QString, feeTyped);
    QFETCH(QString, amountShown);
    QFETCH(QString, feeShown);

    // The tab comes first, since switching empties the fields and the button must be visible to be
    // clicked.
    selectTab(tab);
    typeText(field(amountField), amountTyped);
    typeText(field(feeField), feeTyped);
    QTest::mouseClick(child<QPushButton>(m_window.get(), button), Qt::LeftButton);
    QCOMPARE(field(amountField)->text(), amountShown);
    QCOMPARE(field(feeField)->text(), feeShown);
}

void MainWindowTest::decimalPointSurvivesACommaLocale()
{
    // A copy of the default locale, needed to put it back at the end.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char *previousC = std::setlocale(LC_ALL, nullptr);
    // Copied into a string because a later setlocale() may overwrite the storage that the returned
    // pointer refers to.
    const std::string savedC = previousC ? previousC : "C";
    // Where the locale is not installed, the call returns null and changes nothing; the test then
    // covers only the default QLocale set above.
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // where installed

    selectTab(MainWindow::PropertyTab);
    field("Text1")->setText("200000.2");
    auto *calculate = child<QPushButton>(m_window.get(), "Command1");
    QTest::mouseClick(calculate, Qt::LeftButton);
    // Had the first click written "200000,2", the second would stop reading at the comma and leave
    // 200000.
    QTest::mouseClick(calculate, Qt::LeftButton); // reads back what it wrote
    const QString amount = field("Text1")->text();
    const QString fee = field("Text2")->text();

    // Both locales are restored before the comparisons: a failing QCOMPARE returns at once and
    // would leave later tests running with German settings.
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(previous);
    QCOMPARE(amount, "200000.2");
    QCOMPARE(fee, "4300");
}

void MainWindowTest::enterAndEscapeComputeNothing()
{
    selectTab(MainWindow::PropertyTab);
    QLineEdit *amount = field("Text1");
    amount->setFocus();
    QTest::keyClicks(amount, "150000");
    QTest::keyClick(amount, Qt::Key_Return);
    QTest::keyClick(amount, Qt::Key_Enter);
    QTest::keyClick(amount, Qt::Key_Escape);
    // The amount is untouched, the fee still empty and the window open: Enter pressed no button,
    // and Escape neither cleared the field nor closed the window.
    QCOMPARE(amount->text(), "150000");
    QVERIFY(field("Text2")->text().isEmpty());
    QVERIFY(m_window->isVisible());
}

void MainWindowTest::fieldsHaveNoLengthLimit()
{
    selectTab(MainWindow::PropertyTab);
    // Six digits and 1048576 characters more. A QLineEdit holds 32767 characters unless told
    // otherwise and cuts off the rest, which the size comparison below would show.
    const QString pasted = "150000" + QString(1 << 20, QChar(u'元'));
    field("Text1")->setText(pasted);
    QCOMPARE(field("Text1")->text().size(), pasted.size());
    QTest::mouseClick(child<QPushButton>(m_window.get(), "Command1"), Qt::LeftButton);
    QCOMPARE(field("Text1")->text(), "150000");
    QCOMPARE(field("Text2")->text(), "3300");
}

void MainWindowTest::tabSwitchEmptiesEveryField_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    const char *names[] = {"divorce", "property", "enforcement", "preservation", "regulation",
                           "credits"};
    for (int from = 0; from < 6; ++from) {
        // Each tab leads to its right neighbour, and the last wraps round: (5 + 1) % 6 = 0, from
        // credits to divorce.
        const int to = (from + 1) % 6;
        QTest::addRow("%s to %s", names[from], names[to]) << from << to;
    }
    // One switch that skips a tab, so that not only neighbours are covered.
    QTest::newRow("property to preservation") << 1 << 3;
}

void MainWindowTest::tabSwitchEmptiesEveryField()
{
    QFETCH(int, from);
    QFETCH(int, to);

    // Selected before the fields are filled, as this switch would empty them again. All eight are
    // filled, hidden pages included, since the switch must clear more than the page being left.
    selectTab(from);
    for (const QString &name : allCalculatorFields)
        field(name)->setText("150000");
    // A click in the middle of the tab, so that the switch comes from the tab bar's own mouse
    // handling and not from code.
    QTest::mouseClick(m_window->tabStrip()->tabBar(), Qt::LeftButton, {},
                      m_window->tabStrip()->tabBar()->tabRect(to).center());
    QCOMPARE(m_window->tabStrip()->currentIndex(), to);
    for (const QString &name : allCalculatorFields) {
        QVERIFY2(field(name)->text().isEmpty(), qPrintable(name));
        // Emptied for good: undo does not bring the old text back.
        QVERIFY2(!field(name)->isUndoAvailable(), qPrintable(name));
    }
}

void MainWindowTest::fieldsAreEmptiedInOrder()
{
    QStringList emptied;
    for (const QString &name : allCalculatorFields) {
        QLineEdit *edit = field(name);
        edit->setText("1");
        // Connected after the field has been filled, so that the filling itself is not recorded.
        connect(edit, &QLineEdit::textChanged, this, [&emptied, name] { emptied << name; });
    }
    selectTab(MainWindow::RegulationTab);
    // Equal lists also mean that each field changed exactly once during the switch.
    QCOMPARE(emptied, allCalculatorFields);
}

// The order the Tab key must follow, by object name. It differs from page to page: the divorce and
// enforcement pages go through two buttons before the fields, the other two start with the amount.
void MainWindowTest::focusOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("divorce") << int(MainWindow::DivorceTab)
                             << QStringList{"Command5", "Command6", "Text11", "Text12", "Command9"};
    QTest::newRow("property") << int(MainWindow::PropertyTab)
                              << QStringList{"Text1", "Text2", "Command1", "Command2", "Command10"};
    QTest::newRow("enforcement") << int(MainWindow::EnforcementTab)
                                 << QStringList{"Command3", "Command4", "Text7", "Text8", "Command10"};
    QTest::newRow("preservation") << int(MainWindow::PreservationTab)
                                  << QStringList{"Text9", "Text13", "Command7", "Command8", "Command10"};
}

void MainWindowTest::focusOrder()
{
    QFETCH(int, tab);
    QFETCH(QStringList, order);

    // Keys go to the focus widget, and there is one only while the window is active.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    selectTab(tab);
    QTabBar *tabs = m_window->tabStrip()->tabBar();
    tabs->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), tabs);
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        // The focus widget is asked for anew on each round, as the previous key has moved the
        // focus.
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
    // Without anything to scroll, reaching the end would prove nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    // If the text is not found, find() returns a null cursor, whose block is invalid; the next
    // line catches that.
    const QTextBlock last = view->document()->find("第五十六条").block();
    QVERIFY(last.isValid());
    // The layout gives the block's place in the document, and taking off the scroll value turns it
    // into a place in the viewport. A block at 5000 with the bar at 4800 would stand at 200. The
    // whole block must fit, not just its first line.
    const QRectF onScreen = view->document()->documentLayout()->blockBoundingRect(last)
                                .translated(0, -bar->value());
    QVERIFY(view->viewport()->rect().contains(onScreen.toRect()));
}

void MainWindowTest::creditsLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("name") << "Label14" << QPoint(168, 16) << "姓名：Tessivar";
    QTest::newRow("organisation") << "Label15" << QPoint(168, 39) << "单位：Tessivar 开发组";
    QTest::newRow("telephone") << "Label16" << QPoint(168, 62) << "电话：暂无";
    QTest::newRow("mobile") << "Label17" << QPoint(168, 84) << "手机：暂无";
    QTest::newRow("e-mail") << "Label21" << QPoint(168, 107) << "电邮：tessivar@example.org";
    // One sentence runs over two labels: this row holds its first part, the next row the rest.
    QTest::newRow("disclaimer, first part")
        << "Label18" << QPoint(168, 130) << "说明：本产品仅供参考，具体以立";
    QTest::newRow("disclaimer, second part") << "Label19" << QPoint(168, 153) << "案庭审查为准。";
    QTest::newRow("web address") << "Label22" << QPoint(168, 176) << "网址：example.org/tessivar";
    QTest::newRow("acknowledgement")
        << "Label20" << QPoint(8, 200) << "感谢人民法院立案庭各位同志的大力支持！！！";
    QTest::newRow("exit") << "Label23" << QPoint(296, 16) << "退   出";
}

void MainWindowTest::creditsLabels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);

    const auto *frame = child<QFrame>(m_window.get(), "Frame5");
    const auto *label = child<QLabel>(frame, name);
    QVERIFY(label);
    // No tab is selected first: the window opens on the credits page.
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), text);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->size(), label->sizeHint()); // sized to its text
    QVERIFY2(QRect(QPoint(), frame->size()).contains(label->geometry()), "inside the page");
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
    // The size in logical pixels. At a ratio of 2 this makes 282 by 346 device pixels, which the
    // source's 319 by 365 can fill without being enlarged.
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
    QCOMPARE(exit->cursor().pixmap().deviceIndependentSize(), QSizeF(32, 32));
    // The denser cursor image is expected only above a ratio of 1.25: at 1.25 both sides are
    // false, at 1.5 both are true.
    QCOMPARE(exit->cursor().pixmap().devicePixelRatio() > 1, exit->devicePixelRatioF() > 1.25);
    QCOMPARE(exit->cursor().hotSpot(), QPoint(1, 1));
    // WA_SetCursor is set on a widget that was given a cursor of its own, not on one that inherits
    // it, so this finds a cursor set in the wrong place. The frame is no child of itself and is
    // checked after the loop.
    for (const QWidget *other : frame->findChildren<QWidget *>()) {
        if (other != exit)
            QVERIFY2(!other->testAttribute(Qt::WA_SetCursor), qPrintable(other->objectName()));
    }
    QVERIFY(!frame->testAttribute(Qt::WA_SetCursor));
}

void MainWindowTest::windowIcon()
{
    const QIcon icon = m_window->windowIcon();
    QVERIFY(!icon.isNull());
    // The three images that applicationIcon() adds, in the same order.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
}

void MainWindowTest::exitEndsTheProgram_data()
{
    QTest::addColumn<QString>("frame");
    QTest::newRow("Command9 on the divorce page") << "Frame1";
    QTest::newRow("Command10(0) on the property page") << "Frame6";
    QTest::newRow("Command10(1) on the enforcement page") << "Frame2";
    QTest::newRow("Command10(2) on the preservation page") << "Frame3";
    QTest::newRow("Label23 on the credits page") << "Frame5";
}

void MainWindowTest::exitEndsTheProgram()
{
    QFETCH(QString, frame);

    selectFrame(frame);
    QWidget *exit = exitControl(*m_window, frame);
    QVERIFY(exit);
    // The position in this list is the index the button must carry: Frame6 has 0, Frame2 has 1 and
    // Frame3 has 2, as the row names say in brackets. The other two pages have no such index to
    // check.
    const QStringList exitArrayFrames{"Frame6", "Frame2", "Frame3"};
    if (exitArrayFrames.contains(frame))
        QCOMPARE(exit->property("index").toInt(), exitArrayFrames.indexOf(frame));

    // The event loop ends on its own once the click closes the window.
    QCOMPARE(exitCodeAfterClicking(exit), 0);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
