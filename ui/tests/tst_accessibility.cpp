// What assistive technology sees: walking the accessibility tree of the
// window, page by page, every control a person uses has a Chinese name and
// description, and the controls come in each page's focus order.
#include "calculator_page.h"
#include "calculator_page_descriptor.h"
#include "clickable_label.h"
#include "exit_check.h"
#include "main_window.h"
#include "startup.h"
#include "tab_strip.h"

#include <QtTest>

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>

#include <memory>

using tessivar::MainWindow;

namespace {

// A copy of what one node reported, taken while walk() stands on it, so that the checks can go
// through the list more than once without asking the tree again.
struct Found
{
    QString objectName;
    QAccessible::Role role;
    QString name;
    QString description;
};

// One character from U+4E00 to U+9FFF is enough, so mixed text such as "Tessivar 版权" passes. Empty
// text fails, which makes this a check for a missing name or description too.
bool hasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Every visible object under the interface, depth first, in tree order.
void walk(QAccessibleInterface *node, QList<Found> &found, int depth = 0)
{
    // An invisible node takes its whole subtree out of the list, which keeps out the pages of the
    // tabs that are not current. The depth limit ends the recursion even if the tree should lead
    // back into itself.
    if (!node || depth > 64 || node->state().invisible)
        return;
    // Parts without a QObject of their own, such as single tabs, are listed with an empty object
    // name.
    const QObject *object = node->object();
    found.append({object ? object->objectName() : QString(), node->role(),
                  node->text(QAccessible::Name), node->text(QAccessible::Description)});
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), found, depth + 1);
}

// Roles that must appear in a page's expected list. Single tabs have the role PageTab and do not
// count; the row that holds them does.
bool isOperable(QAccessible::Role role)
{
    return role == QAccessible::PushButton || role == QAccessible::EditableText
           || role == QAccessible::PageTabList;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlIsNamedAndDescribed_data();
    void everyControlIsNamedAndDescribed();
    void tabsAreNamedByTheirCaptions();
    void pagesArePanesNotFrames();
    void exitLabelIsAButtonThatCanBePressed();
    void exitLabelTakesTheFocusAndKeys_data();
    void exitLabelTakesTheFocusAndKeys();
    void tabsSwitchFromAnywhere_data();
    void tabsSwitchFromAnywhere();
};

// The position of a descriptor in calculatorPages() serves as its tab index, so the two orders
// must agree. The regulation and credits pages are no calculator pages and get rows of their own.
void AccessibilityTest::everyControlIsNamedAndDescribed_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("operable"); // in tree order
    const auto pages = tessivar::calculatorPages();
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const tessivar::CalculatorPageDescriptor &page = pages[tab];
        QTest::newRow(page.key) << int(tab)
                                << QStringList{"SSTab1Tabs", page.amountField, page.feeField,
                                               page.calculateButton, page.reverseButton,
                                               page.exitButton};
    }
    QTest::newRow("regulation") << int(MainWindow::RegulationTab)
                                << QStringList{"SSTab1Tabs", "RichTextBox2"};
    QTest::newRow("credits") << int(MainWindow::CreditsTab) << QStringList{"SSTab1Tabs"};
}

void AccessibilityTest::everyControlIsNamedAndDescribed()
{
    QFETCH(int, tab);
    QFETCH(QStringList, operable);

    const auto window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Selected before the walk, since walk() reports only what is visible.
    window->tabStrip()->setCurrentIndex(tab);

    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(window.get()), found);
    QVERIFY(!found.isEmpty());
    QVERIFY(hasChinese(found.first().name)); // the window itself

    QStringList operableFound;
    for (const Found &item : found) {
        // Label23 gets the name and description checks but stays out of operableFound, whatever
        // role it reports. RichTextBox2 is let in by name as well, so that its checks do not
        // depend on its role.
        const bool exitLabel = item.objectName == "Label23";
        if (!isOperable(item.role) && !exitLabel && item.objectName != "RichTextBox2")
            continue;
        if (!exitLabel)
            operableFound << item.objectName;
        QVERIFY2(hasChinese(item.name), qPrintable(item.objectName + ": " + item.name));
        if (item.role != QAccessible::PageTabList) // its tabs carry the descriptions
            QVERIFY2(hasChinese(item.description),
                     qPrintable(item.objectName + ": " + item.description));
    }
    // Comparing whole lists catches a missing control, an extra one and a wrong order alike.
    QCOMPARE(operableFound, operable);
    if (tab == MainWindow::CreditsTab) {
        // The loop checks the label only if it meets it; without this search, a label absent from
        // the tree would pass unnoticed.
        const bool exitLabelSeen = std::any_of(found.begin(), found.end(), [](const Found &item) {
            return item.objectName == "Label23";
        });
        QVERIFY(exitLabelSeen);
    }
}

void AccessibilityTest::tabsAreNamedByTheirCaptions()
{
    const auto window = tessivar::showMainWindow();
    QAccessibleInterface *tabs
        = QAccessible::queryAccessibleInterface(window->tabStrip()->tabBar());
    QVERIFY(tabs);
    QStringList names;
    for (int i = 0; i < tabs->childCount(); ++i) {
        QAccessibleInterface *tab = tabs->child(i);
        // A tab bar's interface can have children besides its tabs, such as scroll buttons.
        if (tab->role() != QAccessible::PageTab)
            continue;
        names << tab->text(QAccessible::Name);
        QVERIFY2(hasChinese(tab->text(QAccessible::Description)), qPrintable(names.last()));
    }
    // The last name keeps both its spaces: NarrowTabStyle narrows them in a copy of the caption
    // while drawing, and the tab's own text stays as it was.
    QCOMPARE(names, (QStringList{"离婚案件", "财产案件", "执行案件", "诉讼保全", "执行标准",
                                 "版  权"}));
}

// A screen reader takes a frame for a window of its own and keeps quiet
// about what lies inside one that is not active: pages are panes.
void AccessibilityTest::pagesArePanesNotFrames()
{
    const auto window = tessivar::showMainWindow();
    // Hidden frames are asked too, so no tab has to be selected first.
    for (int tab = 0; tab < window->tabStrip()->tabBar()->count(); ++tab) {
        QAccessibleInterface *page =
            QAccessible::queryAccessibleInterface(window->tabStrip()->frame(tab));
        QVERIFY(page);
        QCOMPARE(page->role(), QAccessible::Pane);
    }
}

void AccessibilityTest::exitLabelIsAButtonThatCanBePressed()
{
    const auto window = tessivar::showMainWindow();
    auto *exit = window->findChild<tessivar::ClickableLabel *>("Label23");
    QVERIFY(exit);
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(exit);
    QCOMPARE(label->role(), QAccessible::Button);
    // The name is the plain word, without the three spaces that the label shows between its
    // characters.
    QCOMPARE(label->text(QAccessible::Name), "退出");
    QAccessibleActionInterface *actions = label->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicked(exit, &tessivar::ClickableLabel::clicked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

void AccessibilityTest::exitLabelTakesTheFocusAndKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("presses");
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    // As on the "退出" buttons: no button is a default one.
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
}

// From the tab row, Tab reaches "退   出" on the credits page, and Space
// presses it: the program ends as with a click. Enter presses nothing.
void AccessibilityTest::exitLabelTakesTheFocusAndKeys()
{
    QFETCH(int, key);
    QFETCH(bool, presses);
    const auto window = tessivar::showMainWindow();
    QApplication::setActiveWindow(window.get());
    // Only an active window has a focus widget; without this wait QApplication::focusWidget()
    // could be null below.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->tabStrip()->tabBar()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "Label23");
    auto *exit = qobject_cast<tessivar::ClickableLabel *>(QApplication::focusWidget());
    QVERIFY(exit);
    if (!presses) {
        QSignalSpy clicked(exit, &tessivar::ClickableLabel::clicked);
        QTest::keyClick(exit, Qt::Key(key));
        QCOMPARE(clicked.count(), 0);
        QVERIFY(window->isVisible());
        return;
    }
    // Sent from inside the event loop: a quit asked for before exec() starts has no effect, and
    // the loop would then run on until the watchdog.
    QTimer::singleShot(0, exit, [exit, key] { QTest::keyClick(exit, Qt::Key(key)); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Ends the loop with code 1 after ten seconds, so that a key press that does nothing fails the
    // comparison with 0 instead of hanging the test.
    connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!window->isVisible());
}

void AccessibilityTest::tabsSwitchFromAnywhere_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("step");
    QTest::newRow("Ctrl+Tab") << QKeyCombination(Qt::CTRL, Qt::Key_Tab) << 1;
    QTest::newRow("Ctrl+PageDown") << QKeyCombination(Qt::CTRL, Qt::Key_PageDown) << 1;
    // Qt reports Tab with Shift held as Key_Backtab, not as Key_Tab.
    QTest::newRow("Ctrl+Shift+Tab") << QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Backtab) << -1;
    QTest::newRow("Ctrl+PageUp") << QKeyCombination(Qt::CTRL, Qt::Key_PageUp) << -1;
}

// With the focus in a field, the keys of any tabbed dialog select the next
// or previous tab, wrapping round, and the switch empties the fields.
void AccessibilityTest::tabsSwitchFromAnywhere()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(int, step);
    const auto window = tessivar::showMainWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    for (int tab : {int(MainWindow::DivorceTab), int(MainWindow::PreservationTab)}) {
        window->tabStrip()->setCurrentIndex(tab);
        QLineEdit *field = window->calculatorPage(MainWindow::Tab(tab))->amountField();
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, "150000");
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        // The 6 added keeps the left side of % from going negative, as -1 % 6 is -1 in C++. From
        // the first tab, 0, a step of -1 gives (0 - 1 + 6) % 6 = 5, the last tab.
        QCOMPARE(window->tabStrip()->currentIndex(), (tab + step + 6) % 6);
        QVERIFY(field->text().isEmpty());
    }
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
