// What assistive technology sees: walking the accessibility tree of the
// window, page by page, every control a person uses has a Chinese name and
// description, and the controls come in each page's focus order. A
// calculator field answers every text question a screen reader asks, at
// once; a calculation is announced; the regulation is read with a caret.
#include "tests/support/exit_check.h"
#include "tests/support/shown_tool_tip.h"
#include "ui/accessibility/result_announcer.h"
#include "ui/form/clickable_label.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_field.h"
#include "ui/pages/calculator_page.h"
#include "ui/pages/calculator_page_descriptor.h"
#include "ui/pages/regulation_page.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QtTest>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTextEdit>
#include <QToolTip>

#include <functional>
#include <memory>

using tessivar::MainWindow;

namespace {

// One accessible element as walk() met it, held as copied values, so the list can be searched
// after the walk without asking an interface again. An element with no QObject behind it is kept
// with an empty objectName.
struct Found
{
    QString objectName;
    QAccessible::Role role;
    QString name;
    QString description;
};

// One UTF-16 unit from U+4E00 to U+9FFF is enough, so "12.5万" passes because 万 is U+4E07. An empty
// text fails, and so does one made only of digits, Latin letters or full-width punctuation, which
// lie outside that range.
bool hasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Every visible object under the interface, depth first, in tree order.
void walk(QAccessibleInterface *node, QList<Found> &found, int depth = 0)
{
    // An invisible element ends the walk for its whole subtree, so controls inside a hidden page
    // are not listed even if nothing says so about them one by one. The root has depth 0 and
    // elements down to depth 64 are recorded; the limit ends the recursion whatever the tree looks
    // like.
    if (!node || depth > 64 || node->state().invisible)
        return;
    const QObject *object = node->object();
    // The parent is appended before its children are visited. This keeps the list in tree order
    // and lets everyControlIsNamedAndDescribed() take the first entry for the window.
    found.append({object ? object->objectName() : QString(), node->role(),
                  node->text(QAccessible::Name), node->text(QAccessible::Description)});
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), found, depth + 1);
}

// A tool tip shown for a field from the keyboard starts under the field's
// foot, moved left only where it would not fit the screen.
bool isUnderFieldFoot(const QWidget *tip, const QWidget *field)
{
    // The foot is mapped to screen coordinates because the tip is a window of its own, and its x()
    // and y() are screen coordinates too.
    const QPoint foot = field->mapToGlobal(QPoint(0, field->height()));
    // The tip's top may lie up to 39 pixels above or below the foot. Its left edge may lie less
    // than 40 pixels to the right, or any distance to the left while the tip still reaches past
    // the field's left edge. With the foot at x 100, a tip at x 60 passes when 90 wide, as 150 >
    // 100, and fails when 40 wide, as 100 is not greater than 100.
    return std::abs(tip->y() - foot.y()) < 40 && tip->x() < foot.x() + 40
           && tip->x() + tip->width() > foot.x();
}

// The note a calculation shows covers no field and no button of its page.
QString controlCovered(const QWidget *tip, const tessivar::CalculatorPage *page)
{
    // Returns the name of the first control in focus order that the tip overlaps, and an empty
    // string when it overlaps none. Both rectangles are in screen coordinates: the control's is
    // built from its mapped top left corner and its size.
    for (const QWidget *control : page->focusOrder()) {
        if (tip->frameGeometry().intersects(QRect(control->mapToGlobal(QPoint()), control->size())))
            return control->objectName();
    }
    return {};
}

// Text for a failure message only. It works out the foot the same way as isUnderFieldFoot(), so
// the numbers printed are the ones that check compared.
QString placement(const QWidget *tip, const QWidget *field)
{
    const QPoint foot = field->mapToGlobal(QPoint(0, field->height()));
    return QStringLiteral("tip at %1,%2 (%3 wide), field's foot at %4,%5")
        .arg(tip->x()).arg(tip->y()).arg(tip->width()).arg(foot.x()).arg(foot.y());
}

// These roles make up the list whose order everyControlIsNamedAndDescribed() compares. The
// regulation's view and the exit label are recognised there by object name instead, so a new kind
// of control has to be added here before its name and order are checked.
bool isOperable(QAccessible::Role role)
{
    return role == QAccessible::PushButton || role == QAccessible::EditableText
           || role == QAccessible::PageTabList;
}

// Counts the times a widget is shown.
class ShowCounter : public QObject
{
public:
    // The filter counts only from here on, so a counter has to be made before the action whose
    // shows it should count. It does not own the watched widget, and Qt drops the filter when the
    // counter is destroyed.
    explicit ShowCounter(QWidget *watched) { watched->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt sends no Show event when show() is called on a widget that is already visible. A
        // count that rises from 1 to 2 therefore also proves that the widget was hidden in
        // between.
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning false lets the event go on to the widget, so counting does not change what the
        // widget does.
        return false;
    }
};

// Gives null both when the widget has no accessible interface and when that interface offers no
// text, so callers check once. The pointer belongs to Qt's accessibility cache: it must not be
// deleted, nor used after the widget is gone.
QAccessibleTextInterface *textOf(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->textInterface() : nullptr;
}

// fieldAnswersEveryTextQuery() asks each query with each of these. 6 boundaries and 3 queries make
// 18 questions for every row of text and offset.
const QList<QAccessible::TextBoundaryType> boundaries{
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

using TextQuery = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int *,
                                                       int *) const;
// Pairs each query with a short name, so that one test can loop over them and another can pick one
// from a string in its data. Only "at" must return an item around the offset; "before" and "after"
// return a neighbour, which may be empty.
const struct
{
    const char *name;
    TextQuery query;
    bool holdsOffset; // the item found holds the offset asked for
} textQueries[] = {
    {"before", &QAccessibleTextInterface::textBeforeOffset, false},
    {"at", &QAccessibleTextInterface::textAtOffset, true},
    {"after", &QAccessibleTextInterface::textAfterOffset, false},
};

// An unknown name gives null. fieldTextItems() calls the result without a check, so the query
// column there may hold only "before", "at" or "after".
TextQuery textQueryNamed(const QString &name)
{
    for (const auto &entry : textQueries) {
        if (name == QLatin1String(entry.name))
            return entry.query;
    }
    return nullptr;
}

// Null stands for both a missing page and a page without a view. The caller checks the result
// before using it.
QTextEdit *regulationView(const MainWindow &window)
{
    auto *page = window.findChild<tessivar::RegulationPage *>();
    return page ? page->view() : nullptr;
}

// The texts a field holds: what a page writes, and what a user may paste.
void addFieldTextRows(const std::function<void(const char *, const QString &)> &addRow)
{
    // The rows go through a callback because QtTest needs a value for each column the calling test
    // declared. The caller adds its own offsets to every text.
    addRow("empty", QString());
    addRow("0", QStringLiteral("0"));
    addRow("3300", QStringLiteral("3300"));
    addRow("150000", QStringLiteral("150000"));
    addRow("1e+15", QStringLiteral("1e+15"));
    addRow("out of range", QStringLiteral("数值超出范围"));
    addRow("marker", QStringLiteral("<10000"));
    // This is a single word of 200 × 1024 = 204800 digits, so a word query has to cross the whole
    // of it, and a slow search for a boundary would show.
    addRow("200 Ki characters", QString(200 * 1024, u'8'));
}

} // namespace

// QtTest runs the private slots as tests in the order they are declared. A slot ending in _data is
// not a test: it runs before its namesake and supplies the rows, and the test body then runs once
// for each row.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlIsNamedAndDescribed_data();
    void everyControlIsNamedAndDescribed();
    void tabBarSaysNothingInEnglish();
    void tabsAreNamedByTheirCaptions();
    void keyboardMenuOpensOnItsFirstItem_data();
    void keyboardMenuOpensOnItsFirstItem();
    void pagesArePanesNotFrames();
    void exitLabelIsAButtonThatCanBePressed();
    void exitLabelTakesTheFocusAndKeys_data();
    void exitLabelTakesTheFocusAndKeys();
    void tabsSwitchFromAnywhere_data();
    void tabsSwitchFromAnywhere();

    // QtTest knows this slot by its name and calls it once before the first test, wherever it is
    // declared.
    void initTestCase();
    void fieldAnswersEveryTextQuery_data();
    void fieldAnswersEveryTextQuery();
    void fieldTextItems_data();
    void fieldTextItems();
    void fieldIsEditedThroughItsInterface_data();
    void fieldIsEditedThroughItsInterface();
    void fieldSelectionAndCaret();
    void calculationIsAnnounced_data();
    void calculationIsAnnounced();
    void explanationShowsAsToolTipFromTheKeyboard_data();
    void explanationShowsAsToolTipFromTheKeyboard();
    void calculationIsCopied_data();
    void calculationIsCopied();
    void regulationHasAKeyboardCaret();
    void regulationIgnoresTyping_data();
    void regulationIgnoresTyping();
};

void AccessibilityTest::everyControlIsNamedAndDescribed_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("operable"); // in tree order
    const auto pages = tessivar::calculatorPages();
    // The index in calculatorPages() is used as the tab number as well, so the calculators must be
    // the first tabs and in the same order as their descriptors.
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        const tessivar::CalculatorPageDescriptor &page = pages[tab];
        // The expected order is the tab bar, the amount, the fee, then calculate, reverse and
        // exit. The object names come from the page's descriptor, so a renamed control needs no
        // change here.
        QTest::newRow(page.key) << int(tab)
                                << QStringList{"SSTab1Tabs", page.amountField, page.feeField,
                                               page.calculateButton, page.reverseButton,
                                               page.exitButton};
    }
    QTest::newRow("regulation") << int(MainWindow::RegulationTab)
                                << QStringList{"SSTab1Tabs", "RichTextBox2"};
    // The credits row lists only the tab bar. The exit label on that page is left out of the
    // compared list and is checked separately at the end of the test.
    QTest::newRow("credits") << int(MainWindow::CreditsTab) << QStringList{"SSTab1Tabs"};
}

void AccessibilityTest::everyControlIsNamedAndDescribed()
{
    QFETCH(int, tab);
    QFETCH(QStringList, operable);

    const auto window = tessivar::showMainWindow();
    // The walk skips whatever is invisible, so the window must be on screen and the wanted tab
    // selected before it starts. Otherwise the list would be empty or describe another page.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->tabStrip()->setCurrentIndex(tab);

    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(window.get()), found);
    QVERIFY(!found.isEmpty());
    QVERIFY(hasChinese(found.first().name)); // the window itself

    QStringList operableFound;
    for (const Found &item : found) {
        // The exit label is checked for a Chinese name and description like the rest, but does not
        // enter the ordered list.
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
    // Comparing whole lists catches a control in the wrong place, one that is absent and one too
    // many, because every visible element with an operable role ends up in operableFound.
    QCOMPARE(operableFound, operable);
    // The loop above checks only what it meets, so a credits page without its exit label would
    // pass it. This looks for the label explicitly.
    if (tab == MainWindow::CreditsTab) {
        const bool exitLabelSeen = std::any_of(found.begin(), found.end(), [](const Found &item) {
            return item.objectName == "Label23";
        });
        QVERIFY(exitLabelSeen);
    }
}

// Qt's tab bar always lists its two scroll buttons to assistive technology,
// hidden as they are (every tab fits): they are named in Chinese, as all else.
void AccessibilityTest::tabBarSaysNothingInEnglish()
{
    const auto window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window->tabStrip()->tabBar());
    // Unlike walk(), this loop does not skip hidden children, which is how it reaches the scroll
    // buttons.
    for (int i = 0; i < bar->childCount(); ++i) {
        const QAccessibleInterface *item = bar->child(i);
        // A child index may have no interface behind it. Such a child says nothing to a reader and
        // is passed over.
        if (!item)
            continue;
        const QString name = item->text(QAccessible::Name);
        QVERIFY2(hasChinese(name), qPrintable(name));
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
        // The bar's children include its scroll buttons as well as its tabs. Filtering by role
        // keeps the buttons out of the captions compared below.
        if (tab->role() != QAccessible::PageTab)
            continue;
        names << tab->text(QAccessible::Name);
        QVERIFY2(hasChinese(tab->text(QAccessible::Description)), qPrintable(names.last()));
    }
    QCOMPARE(names, (QStringList{"离婚案件", "财产案件", "执行案件", "诉讼保全", "执行标准",
                                 "版权"}));
    // The list has one name of its own, whichever tab is current.
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    // Two different tabs are made current in turn, so a list that took its name from the current
    // tab would fail for both, as neither caption is "页面".
    for (const int current : {int(MainWindow::CreditsTab), int(MainWindow::EnforcementTab)}) {
        window->tabStrip()->setCurrentIndex(current);
        QCOMPARE(tabs->text(QAccessible::Name), "页面");
        // The tabs come first among the bar's children, so a tab's index is also its child index.
        QVERIFY(tabs->child(current)->state().selected);
    }
}

void AccessibilityTest::keyboardMenuOpensOnItsFirstItem_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("fromKeyboard");
    // Two ways of asking and two controls make four rows. The pointer rows are the counterpart of
    // the keyboard rows: they would fail if every menu opened with an item current.
    for (const bool fromKeyboard : {true, false}) {
        const char *how = fromKeyboard ? "Shift+F10" : "right click";
        QTest::addRow("%s in a field", how)
            << int(MainWindow::DivorceTab) << "Text1" << fromKeyboard;
        QTest::addRow("%s in the regulation", how)
            << int(MainWindow::RegulationTab) << "RichTextBox2" << fromKeyboard;
    }
}

// A context menu opened from the keyboard opens on its first enabled item,
// which a screen reader then reads with the menu; one opened by the pointer
// has no item current until the pointer or a key picks one.
void AccessibilityTest::keyboardMenuOpensOnItsFirstItem()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    QFETCH(bool, fromKeyboard);
    const auto window = tessivar::showMainWindow();
    window->activateWindow();
    // Keyboard focus is settled only in an active window, so setFocus() below depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->tabStrip()->setCurrentIndex(tab);
    auto *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        field->setText(QStringLiteral("150000")); // something to select
    widget->setFocus(Qt::TabFocusReason);
    // A scroll area receives its context menu events through its viewport, so the event for the
    // regulation goes there. For a field the widget itself is the target.
    QWidget *target = qobject_cast<QAbstractScrollArea *>(widget)
                          ? static_cast<QAbstractScrollArea *>(widget)->viewport()
                          : widget;
    // The event is built by hand to set its reason, the only thing that differs between a keyboard
    // row and a pointer row. The position is given twice, once inside the target and once as the
    // same point on the screen.
    QContextMenuEvent ask(fromKeyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse,
                          QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
    // sendEvent() returns only when the handler has returned. The menu therefore has to open
    // without running a loop of its own, or the test would wait here until someone closed it.
    QCoreApplication::sendEvent(target, &ask);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // An item may be made current by an event posted while the menu was shown. If such events were
    // not handled first, a pointer row could pass only because the check came too early.
    QCoreApplication::processEvents(); // what the menu's showing posted
    if (fromKeyboard) {
        QTRY_VERIFY(menu->activeAction());
        const QList<QAction *> actions = menu->actions();
        // Separators are passed over as well as disabled items, because a separator may count as
        // enabled but cannot be chosen.
        const auto first = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
            return action->isEnabled() && !action->isSeparator();
        });
        QCOMPARE(menu->activeAction(), *first);
    } else {
        QVERIFY(!menu->activeAction());
    }
    menu->close();
}

// A screen reader takes a frame for a window of its own and keeps quiet
// about what lies inside one that is not active: pages are panes.
void AccessibilityTest::pagesArePanesNotFrames()
{
    const auto window = tessivar::showMainWindow();
    // The frames are asked directly without switching tabs, so hidden pages are covered too: the
    // role must not depend on a page being the current one.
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
    QCOMPARE(label->text(QAccessible::Name), "退出");
    QAccessibleActionInterface *actions = label->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The spy must be connected before the action runs. Exactly one signal is expected, so an
    // action that reported the press twice would fail.
    QSignalSpy clicked(exit, &tessivar::ClickableLabel::clicked);
    // The action runs outside QCoreApplication::exec(), so only the signal is checked here. That a
    // press ends the program is checked in exitLabelTakesTheFocusAndKeys(), which runs the event
    // loop.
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
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // No tab is selected first, so the test relies on the window opening on the credits page. One
    // Tab from the tab bar then has to land on the label with nothing in between.
    window->tabStrip()->tabBar()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), "Label23");
    auto *exit = qobject_cast<tessivar::ClickableLabel *>(QApplication::focusWidget());
    QVERIFY(exit);
    // The keys that press nothing are checked without an event loop. Nothing would end exec() in
    // these rows except the watchdog.
    if (!presses) {
        QSignalSpy clicked(exit, &tessivar::ClickableLabel::clicked);
        QTest::keyClick(exit, Qt::Key(key));
        QCOMPARE(clicked.count(), 0);
        QVERIFY(window->isVisible());
        return;
    }
    // A request to exit has no effect before the loop has started. The zero timer holds the key
    // back until exec() is running. The label is the timer's context, so the call is dropped if
    // the label is destroyed first.
    QTimer::singleShot(0, exit, [exit, key] { QTest::keyClick(exit, Qt::Key(key)); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If the key does not end the program, the loop is left with code 1 after 10000 ms and the
    // comparison with 0 fails, so the test does not hang. The timer is local and cannot fire into
    // a later row.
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
    // Qt reports Tab pressed with Shift as Key_Backtab, not Key_Tab, so this row sends that key
    // together with both modifiers.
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
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    for (int tab : {int(MainWindow::DivorceTab), int(MainWindow::PreservationTab)}) {
        window->tabStrip()->setCurrentIndex(tab);
        QLineEdit *field = window->calculatorPage(MainWindow::Tab(tab))->amountField();
        field->setFocus(Qt::OtherFocusReason);
        // The amount is typed first so that an empty field after the switch means something: only
        // the switch can have emptied it.
        QTest::keyClicks(field, "150000");
        // The keys go to the field and not to the tab bar, because they have to work wherever the
        // focus is.
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        // Adding 6, the number of tabs, keeps the left side from being negative, since % in C++
        // keeps the sign. From tab 0 a step of -1 gives (0 - 1 + 6) % 6 = 5, and from tab 5 a step
        // of 1 gives 12 - 6 = 6, then 6 % 6 = 0.
        QCOMPARE(window->tabStrip()->currentIndex(), (tab + step + 6) % 6);
        QVERIFY(field->text().isEmpty());
    }
}

void AccessibilityTest::initTestCase()
{
    // The field tests create a bare CalculatorField and never call showMainWindow(), so the
    // accessible interfaces have to be installed here, before any of them asks for one.
    tessivar::installAccessibility();
}

void AccessibilityTest::fieldAnswersEveryTextQuery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    addFieldTextRows([](const char *name, const QString &text) {
        // Five offsets for each of eight texts make 40 rows. For "3300" they are -1, 0, 2, 4 and
        // 5. For the empty text three of them are 0, and the rows still differ by name.
        const int size = int(text.size());
        const struct
        {
            const char *where;
            int offset;
        } offsets[] = {{"-1", -1}, {"0", 0}, {"the middle", size / 2}, {"the end", size},
                       {"past the end", size + 1}};
        for (const auto &[where, offset] : offsets)
            QTest::addRow("%s at %s", name, where) << text << offset;
    });
}

// Every boundary query at every offset returns, and returns the text between
// the offsets it gives. Qt's own line-edit interface never returns from a
// word at the end of a text: such a query would end this test by its timeout.
void AccessibilityTest::fieldAnswersEveryTextQuery()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    tessivar::CalculatorField field;
    field.setText(text);
    QAccessibleTextInterface *iface = textOf(&field);
    QVERIFY(iface);
    QCOMPARE(iface->characterCount(), text.size());

    const int size = int(text.size());
    // For "3300" the offset -1 is in the text and becomes 4, while 5 is outside it. The checks
    // below use the translated value, but the query itself is given the original one.
    const bool inText = offset >= -1 && offset <= size; // -1 stands for the end
    const int at = offset == -1 ? size : offset;
    for (QAccessible::TextBoundaryType boundary : boundaries) {
        for (const auto &[queryName, query, holdsOffset] : textQueries) {
            const QByteArray what = QByteArray(queryName) + " boundary " + QByteArray::number(boundary);
            // No correct answer contains -2, so a query that returns without setting its outputs
            // fails, whether the offset is inside the text or outside.
            int start = -2;
            int end = -2;
            const QString answer = (iface->*query)(offset, boundary, &start, &end);
            if (!inText) {
                // An offset outside the text must be refused in full: both outputs are -1 and the
                // text is empty.
                QVERIFY2(start == -1 && end == -1 && answer.isEmpty(), what);
                continue;
            }
            // Ranges include the start and exclude the end. An empty range is allowed, since there
            // may be nothing before the first item or after the last.
            QVERIFY2(0 <= start && start <= end && end <= size, what);
            QVERIFY2(answer == text.mid(start, end - start), what);
            // At the end of the text no range can hold the offset, because end is at most size and
            // is itself excluded. The check is therefore made only for an offset with a character
            // at it.
            if (holdsOffset && at < size)
                QVERIFY2(start <= at && at < end, what);
        }
    }

    // A character in view has a place on screen; the end of the text has none.
    const QRect place = iface->characterRect(offset);
    // A character in the middle of the long text may be scrolled out of view, so its rectangle is
    // not checked either way. Only texts shorter than 64 characters must give a place for every
    // character.
    if (at < size && size < 64)
        QVERIFY(!place.isEmpty());
    else if (at >= size || !inText)
        QVERIFY(place.isEmpty());

    // One run of attributes holds the character asked for: a reader that
    // joins runs up reads the whole text.
    int start = -2;
    int end = -2;
    iface->attributes(offset, &start, &end);
    // With the offset at the end of the text nothing is compared: there is no character for a run
    // to hold, and it is enough that the call returns.
    if (!inText)
        QVERIFY(start == -1 && end == -1);
    else if (at < size)
        QVERIFY(start <= at && at < end);
}

void AccessibilityTest::fieldTextItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const QString fee = QStringLiteral("3300");
    const QString amount = QStringLiteral("150000");
    const QString grouped = QStringLiteral("150 000");
    const QString outOfRange = QStringLiteral("数值超出范围");
    const int word = QAccessible::WordBoundary;
    const int character = QAccessible::CharBoundary;
    const int line = QAccessible::LineBoundary;
    // A word query at the end of the text still finds the last word, so offset 6 in "150000" gives
    // 0 to 6. A character query at the end gives an empty range, as the row for 3300 at offset 4
    // shows.
    QTest::newRow("word at the end of 150000") << amount << 6 << word << "at" << 0 << 6;
    QTest::newRow("word inside 150000") << amount << 3 << word << "at" << 0 << 6;
    QTest::newRow("word at -1, the end") << amount << -1 << word << "at" << 0 << 6;
    // Where there is no next item the answer is an empty range at the end of the text, here 6 to
    // 6, and not -1, which is kept for an offset outside the text.
    QTest::newRow("no word after the last") << amount << 6 << word << "after" << 6 << 6;
    QTest::newRow("1e+15 is one word") << "1e+15" << 4 << word << "at" << 0 << 5;
    QTest::newRow("12.5万 is one word") << "12.5万" << 2 << word << "at" << 0 << 5;
    QTest::newRow("a marker is one word") << "<10000" << 0 << word << "at" << 0 << 6;
    // A word takes the space after it. In "150 000" the space at offset 3 belongs to the first
    // word, 0 to 4, and the second starts at 4 and ends at 7, so the words join up without a gap.
    QTest::newRow("first word with its space") << grouped << 3 << word << "at" << 0 << 4;
    QTest::newRow("second word") << grouped << 5 << word << "at" << 4 << 7;
    QTest::newRow("word before the second") << grouped << 5 << word << "before" << 0 << 4;
    QTest::newRow("word after the first") << grouped << 1 << word << "after" << 4 << 7;
    QTest::newRow("Chinese text is one word") << outOfRange << 2 << word << "at" << 0 << 6;
    QTest::newRow("no word in an empty text") << QString() << 0 << word << "at" << 0 << 0;
    QTest::newRow("last character") << fee << 3 << character << "at" << 3 << 4;
    QTest::newRow("no character at the end") << fee << 4 << character << "at" << 4 << 4;
    QTest::newRow("character before the end") << fee << 4 << character << "before" << 3 << 4;
    QTest::newRow("no character after the last") << fee << 3 << character << "after" << 4 << 4;
    QTest::newRow("no character before the first") << fee << 0 << character << "before" << 0 << 0;
    QTest::newRow("a Chinese character") << outOfRange << 2 << character << "at" << 2 << 3;
    // The character U+20000 takes two UTF-16 units, so offset 1 falls in its middle. The answer
    // must be the whole pair, 0 to 2, and not half a character.
    QTest::newRow("a character beyond 16 bits")
        << QString::fromUcs4(U"\U00020000" "1") << 1 << character << "at" << 0 << 2;
    // setText() leaves the caret after the last character, so -2 means offset 4 here, and the
    // character before it is 3 to 4.
    QTest::newRow("-2, the caret, at the end") << fee << -2 << character << "before" << 3 << 4;
    // A field has one line, so line and sentence queries return the whole text, 0 to 4. Before it
    // there is only the empty range at 0, and after it the one at 4.
    QTest::newRow("the line is the text") << fee << 2 << line << "at" << 0 << 4;
    QTest::newRow("the sentence at the end") << fee << 4 << int(QAccessible::SentenceBoundary)
                                             << "at" << 0 << 4;
    QTest::newRow("no line before the only one") << fee << 2 << line << "before" << 0 << 0;
    QTest::newRow("no line after the only one") << fee << 2 << line << "after" << 4 << 4;
    QTest::newRow("past the end") << fee << 5 << word << "at" << -1 << -1;
    QTest::newRow("before the start") << fee << -3 << character << "at" << -1 << -1;
}

void AccessibilityTest::fieldTextItems()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, query);
    QFETCH(int, start);
    QFETCH(int, end);
    tessivar::CalculatorField field;
    field.setText(text);
    QAccessibleTextInterface *iface = textOf(&field);
    QVERIFY(iface);
    int foundStart = -2;
    int foundEnd = -2;
    const QString found = (iface->*textQueryNamed(query))(
        offset, QAccessible::TextBoundaryType(boundary), &foundStart, &foundEnd);
    QCOMPARE(foundStart, start);
    QCOMPARE(foundEnd, end);
    // A start of -1 marks a row whose offset is refused. It expects no text, and mid() is not
    // asked with a negative start.
    QCOMPARE(found, start < 0 ? QString() : text.mid(start, end - start));
}

void AccessibilityTest::fieldIsEditedThroughItsInterface_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("expected");
    // An insertion uses only the start column, and the end repeats it. Positions outside the text
    // are moved to the nearer end, so 99 appends to "3300" and -5 puts the text in front.
    QTest::newRow("insert at the start") << "3300" << "insert" << 0 << 0 << "1" << "13300";
    QTest::newRow("insert at the end") << "3300" << "insert" << 4 << 4 << "1" << "33001";
    QTest::newRow("insert past the end") << "3300" << "insert" << 99 << 99 << "1" << "33001";
    QTest::newRow("insert before the start") << "3300" << "insert" << -5 << -5 << "1" << "13300";
    // Deleting 1 to 3 takes "50" out of "150000" and leaves "1" and "000". An end of -1 reaches to
    // the end of the text, while a range whose end lies before its start changes nothing.
    QTest::newRow("delete a range") << "150000" << "delete" << 1 << 3 << "" << "1000";
    QTest::newRow("delete to -1, the end") << "150000" << "delete" << 2 << -1 << "" << "15";
    QTest::newRow("delete a reversed range") << "150000" << "delete" << 4 << 2 << "" << "150000";
    QTest::newRow("replace a range") << "150000" << "replace" << 0 << 3 << "2" << "2000";
    // The end 99 is cut to 4, so the "00" at 2 to 4 is replaced and "33" and "5" remain.
    QTest::newRow("replace past the end") << "3300" << "replace" << 2 << 99 << "5" << "335";
    QTest::newRow("set the value") << "3300" << "value" << 0 << 0 << "12.5万" << "12.5万";
}

void AccessibilityTest::fieldIsEditedThroughItsInterface()
{
    QFETCH(QString, text);
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, with);
    QFETCH(QString, expected);
    tessivar::CalculatorField field;
    field.setText(text);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&field);
    QAccessibleEditableTextInterface *editable = iface->editableTextInterface();
    QVERIFY(editable);
    QVERIFY(iface->state().editable);
    // A row whose edit is none of the three names sets the whole value through the interface and
    // ignores start and end.
    if (edit == "insert")
        editable->insertText(start, with);
    else if (edit == "delete")
        editable->deleteText(start, end);
    else if (edit == "replace")
        editable->replaceText(start, end, with);
    else
        iface->setText(QAccessible::Value, with);
    // The result is read from the field and from the interface, so an edit that reached only one
    // of them would fail.
    QCOMPARE(field.text(), expected);
    QCOMPARE(iface->text(QAccessible::Value), expected);
}

// A reader selects and moves the caret through the interface. (That the
// caret's and the selection's events reach a reader is checked on the real
// bus, tests/atspi: on Qt's offscreen platform no event is sent.)
void AccessibilityTest::fieldSelectionAndCaret()
{
    tessivar::CalculatorField field;
    field.setText(QStringLiteral("150000"));
    QAccessibleTextInterface *iface = textOf(&field);
    QVERIFY(iface);

    iface->setCursorPosition(2);
    QCOMPARE(field.cursorPosition(), 2);
    QCOMPARE(iface->cursorPosition(), 2);
    // The range 1 to 4 excludes its end, so it selects the characters at 1, 2 and 3 of "150000",
    // which are "500".
    iface->setSelection(0, 1, 4);
    QCOMPARE(field.selectedText(), "500");
    QCOMPARE(iface->selectionCount(), 1);
    int start = -2;
    int end = -2;
    iface->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 4);
    iface->removeSelection(0);
    QCOMPARE(iface->selectionCount(), 0);
    // With nothing selected the interface must overwrite the outputs with -1. They still hold 1
    // and 4 from the call above, so outputs left alone would fail.
    iface->selection(0, &start, &end);
    QCOMPARE(start, -1);
    // The end 99 is cut to the length 6, so the selection runs from 2 to 6. The caret position
    // further down is limited in the same way.
    iface->addSelection(2, 99);
    QCOMPARE(field.selectedText(), "0000");

    iface->setCursorPosition(99);
    QCOMPARE(field.cursorPosition(), 6);
}

void AccessibilityTest::calculationIsAnnounced_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("meaning"); // how the description starts
    QTest::addColumn<QString>("note");    // how it ends: the text read in part, if any
    // The shared end of the note for a number broken off at a comma. Those rows put in front of it
    // what was read and what was left out.
    const QString comma = QStringLiteral("未计入：数字中不能有逗号或“万”。");
    QTest::newRow("计算: the fee") << int(MainWindow::PropertyTab) << false << "150000" << ""
                                   << "案件受理费 3300" << "" << "";
    QTest::newRow("反算标的: the amount") << int(MainWindow::PropertyTab) << true << "" << "3300"
                                          << "诉讼标的 150000" << "" << "";
    QTest::newRow("反算标的: a marker and what it means")
        << int(MainWindow::EnforcementTab) << true << "" << "" << "执行标的 <10000"
        << "“<10000”表示执行标的可以是不超过1万元的任一数额" << "";
    // Reading stops at the first comma, so "1,500,000" counts as 1 and the fee is the 50 that
    // applies up to 1万. The note names the part left out.
    QTest::newRow("计算: an amount read in part")
        << int(MainWindow::PropertyTab) << false << "1,500,000" << "" << "案件受理费 50"
        << "注意：" << QStringLiteral("注意：诉讼标的读入 1；“,500,000” ") + comma;
    // Full-width digits are read as digits, so the amount is 150. The full-width comma ends the
    // number just as a plain one does.
    QTest::newRow("计算: full-width digits read in part")
        << int(MainWindow::PropertyTab) << false << "１５０，０００" << "" << "案件受理费 50"
        << "注意：" << QStringLiteral("注意：诉讼标的读入 150；“，０００” ") + comma;
    // The text does not begin with a digit, so it is read as 0. A fee is still written, 30, and
    // the note explains why the marker was not used as an amount.
    QTest::newRow("计算: a marker computed with")
        << int(MainWindow::PreservationTab) << false << ">896000" << "" << "保全费 30" << "注意："
        << "注意：保全标的读入 0；“>896000” 未计入：这是“反算标的”得出的范围，不是金额，按 0 计。";
    // Both parts of the description occur in this row: it starts with what the marker "<10000"
    // means and ends with the note on the fee that was read as 0.
    QTest::newRow("反算标的: a marker from a fee read in part")
        << int(MainWindow::EnforcementTab) << true << "" << "约50" << "执行标的 <10000"
        << "“<10000”表示" << "注意：执行费读入 0；“约50” 未计入：开头不是数字。";
    // 6000 is above the highest fee, 5000, yet an amount is still written. The warning comes as
    // the meaning of the result and not as a note, because the fee was read in full.
    QTest::newRow("反算标的: a fee that cannot occur")
        << int(MainWindow::PreservationTab) << true << "" << "6000" << "保全标的 1096000"
        << "保全费最多不超过 5000元，这一数额不会出现" << "";
    QTest::newRow("反算标的: a number that stands for every amount up to 1万")
        << int(MainWindow::PropertyTab) << true << "" << "50" << "诉讼标的 10000"
        << "案件受理费不超过50元的，标的可以是不超过1万元的任一数额" << "";
    QTest::newRow("反算标的: a fee below the least, with a number written")
        << int(MainWindow::PropertyTab) << true << "" << "30" << "诉讼标的 10000"
        << "案件受理费最少为 50元，这一数额不会出现" << "";
    QTest::newRow("反算标的: a negative fee, with a marker written")
        << int(MainWindow::PreservationTab) << true << "" << "-5000" << "保全标的 <1000"
        << "“<1000”表示" << "";
    QTest::newRow("计算: a negative amount")
        << int(MainWindow::DivorceTab) << false << "-150000" << "" << "案件受理费 100"
        << "标的为负数，没有这样的标的" << "";
}

// What a calculation wrote reaches a screen reader as a notification that
// appears (a reader presents it as it is shown), each time the button is
// pressed, while the focus stays on the button; an edit takes it back.
void AccessibilityTest::calculationIsAnnounced()
{
    QFETCH(int, tab);
    QFETCH(bool, reverse);
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    QFETCH(QString, announced);
    QFETCH(QString, meaning);
    QFETCH(QString, note);
    const auto window = tessivar::showMainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->tabStrip()->setCurrentIndex(tab);
    tessivar::CalculatorPage *page = window->calculatorPage(MainWindow::Tab(tab));
    // Both fields are filled before the button is pressed, as a later change to either of them
    // would take the announcement back.
    page->amountField()->setText(amount);
    page->feeField()->setText(fee);
    auto *button = static_cast<QPushButton *>(page->control(
        reverse ? tessivar::PageControl::ReverseButton : tessivar::PageControl::CalculateButton));
    button->setFocus(Qt::TabFocusReason);

    auto *announcer = page->findChild<tessivar::ResultAnnouncer *>();
    QVERIFY(announcer);
    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(notification->role(), QAccessible::Notification);
    // Counting starts before the first press, so that press must give exactly 1. A second show for
    // the same calculation would be noticed.
    const ShowCounter counter(announcer);

    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(counter.shows, 1);
    QVERIFY(!notification->state().invisible);
    QCOMPARE(notification->text(QAccessible::Name), announced);
    const QString said = notification->text(QAccessible::Description);
    // An empty meaning demands an empty description, so a row with a note has to give a meaning
    // too, even if only how the note begins.
    QVERIFY2(meaning.isEmpty() ? said.isEmpty() : said.startsWith(meaning), qPrintable(said));
    QVERIFY2(note.isEmpty() ? !said.contains(QStringLiteral("注意")) : said.endsWith(note),
             qPrintable(said));
    // A warning is said once, also where a marker's meaning holds it.
    QVERIFY2(said.count(QStringLiteral("不会出现")) <= 1, qPrintable(said));
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(announcer->size().isEmpty()); // nothing to see

    // A sighted user sees the note at once, clear of the fields and the
    // buttons, until the next key.
    QLineEdit *readFrom = reverse ? page->feeField() : page->amountField();
    if (note.isEmpty()) {
        QVERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        const ShownToolTip shown = shownToolTip();
        // The tip is broken into lines to fit the screen, so it is compared with the field's own
        // tool tip with the blanks removed from both.
        QCOMPARE(withoutBlanks(shown.text), withoutBlanks(readFrom->toolTip()));
        QVERIFY(shown.label);
        QVERIFY2(controlCovered(shown.label, page).isEmpty(),
                 qPrintable(controlCovered(shown.label, page) + QStringLiteral(" covered: ")
                            + placement(shown.label, readFrom)));
        QTest::keyClick(button, Qt::Key_Shift); // a modifier alone is no key yet
        QVERIFY(QToolTip::isVisible());
        QTest::keyClick(button, Qt::Key_Escape);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(counter.shows, 2); // heard again on each press
    // The text is set by the program and not typed, so any change to the field has to take the
    // announcement back, not only a key press.
    page->amountField()->setText(QStringLiteral("12"));
    QVERIFY(notification->state().invisible);
}

void AccessibilityTest::explanationShowsAsToolTipFromTheKeyboard_data()
{
    QTest::addColumn<bool>("explained");
    QTest::addColumn<int>("releasedWith"); // the modifiers held as F1 comes up
    QTest::newRow("Shift+F1") << true << int(Qt::ShiftModifier);
    // Someone may let go of Shift before F1, and the release of F1 then arrives without the
    // modifier. The explanation must still be shown once.
    QTest::newRow("Shift+F1, Shift let go first") << true << int(Qt::NoModifier);
    QTest::newRow("nothing to explain") << false << int(Qt::ShiftModifier);
}

// Shift+F1 in a field shows its explanation as a tool tip under it, as the
// pointer would, has it read whole to a screen reader, and types nothing.
void AccessibilityTest::explanationShowsAsToolTipFromTheKeyboard()
{
    QFETCH(bool, explained);
    QFETCH(int, releasedWith);
    const auto window = tessivar::showMainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->tabStrip()->setCurrentIndex(MainWindow::PropertyTab);
    tessivar::CalculatorPage *page = window->calculatorPage(MainWindow::PropertyTab);
    page->amountField()->setText(QStringLiteral("150000"));
    // Without a calculation the fee field stays empty and has no explanation, although an amount
    // is present. That is the state the last row needs.
    if (explained)
        static_cast<QPushButton *>(page->control(tessivar::PageControl::CalculateButton))->click();
    QLineEdit *fee = page->feeField();
    const QString written = fee->text();
    fee->setFocus(Qt::TabFocusReason);
    auto *announcer = page->findChild<tessivar::ResultAnnouncer *>();
    QVERIFY(announcer);
    const ShowCounter counter(announcer);

    // Press and release are sent separately because they may carry different modifiers, which a
    // single keyClick() could not express.
    QTest::keyPress(fee, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyRelease(fee, Qt::Key_F1, Qt::KeyboardModifiers(releasedWith));
    QCOMPARE(fee->text(), written);
    QCOMPARE(counter.shows, 1);
    if (!explained) {
        // With nothing to explain the key is still answered: the reader hears that there is no
        // calculation, and no tool tip appears.
        QCOMPARE(announcer->accessibleName(), "案件受理费：没有计算过程");
        QVERIFY(!QToolTip::isVisible());
        return;
    }
    QCOMPARE(announcer->accessibleName(), "案件受理费：");
    QCOMPARE(announcer->accessibleDescription(), fee->toolTip());
    // The field itself is described in one short line, not the whole again.
    QVERIFY2(!fee->accessibleDescription().contains(QLatin1Char('\n')),
             qPrintable(fee->accessibleDescription()));
    QTRY_VERIFY(QToolTip::isVisible());
    // Shown as the pointer shows it: the explanation, broken into lines that fit.
    QTextDocument shown;
    // The tip's text is HTML. Loading it into a document turns it back into plain text that can be
    // compared with the field's tool tip.
    shown.setHtml(QToolTip::text());
    QCOMPARE(withoutBlanks(shown.toPlainText()), withoutBlanks(fee->toolTip()));
    QVERIFY(shown.toPlainText().contains(QStringLiteral("合计 3300元")));
    const QWidget *tip = shownToolTip().label;
    QVERIFY(tip);
    QVERIFY2(isUnderFieldFoot(tip, fee), qPrintable(placement(tip, fee)));
    // The whole application shares one tool tip, so one left open would carry over into the next
    // row, and the last row expects none.
    QToolTip::hideText();
}

void AccessibilityTest::calculationIsCopied_data()
{
    QTest::addColumn<QString>("before"); // what is done before the copy
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fee");
    QTest::addColumn<bool>("fromFee");    // asked for in the fee field, else the amount field
    QTest::addColumn<bool>("fromMenu");   // through the context menu, else Ctrl+Shift+C
    QTest::addColumn<QStringList>("holds"); // empty: nothing to copy
    // The parts expected for 150000. The amount from 1万 to 10万 is 90000, and 90000 × 2.5% = 2250.
    // With 50 for the first 1万 and 1000 for the remaining 50000 this makes the fee of 3300.
    const QStringList property{"财产案件", "诉讼标的：150000", "案件受理费：3300",
                               "1万至10万元部分 90000×2.5% = 2250元",
                               "说明：本产品仅供参考，具体以立案庭审查为准。"};
    QTest::newRow("计算, Ctrl+Shift+C in the fee field")
        << "计算" << "150000" << "" << true << false << property;
    QTest::newRow("计算, Ctrl+Shift+C in the amount field")
        << "计算" << "150000" << "" << false << false << property;
    QTest::newRow("计算, the fee field's menu")
        << "计算" << "150000" << "" << true << true << property;
    QTest::newRow("计算, the amount field's menu")
        << "计算" << "150000" << "" << false << true << property;
    QTest::newRow("反算标的 from 3300")
        << "反算标的" << "" << "3300" << true << false
        << QStringList{"财产案件", "诉讼标的：150000", "案件受理费：3300", "仅供参考"};
    // The line break after "诉讼标的：1" is part of what is looked for. It proves that the number
    // copied is the 1 that was read and not the start of a longer one.
    QTest::newRow("计算 from an amount read in part")
        << "计算" << "1,500,000" << "" << false << false
        << QStringList{"诉讼标的：1\n", "注意：诉讼标的读入 1；“,500,000” 未计入", "仅供参考"};
    // Three states with nothing to copy, each tried by the keys and by the menu, make six rows.
    // Their empty list is what tells the test to expect a disabled item and an untouched
    // clipboard.
    for (const bool fromMenu : {false, true}) {
        const char *how = fromMenu ? "the menu" : "Ctrl+Shift+C";
        QTest::addRow("%s before any calculation", how)
            << "" << "150000" << "" << true << fromMenu << QStringList();
        QTest::addRow("%s after an edit", how)
            << "计算, then an edit" << "150000" << "" << false << fromMenu << QStringList();
        QTest::addRow("%s after a calculation with nothing to explain", how)
            << "计算" << "1e+15" << "" << true << fromMenu << QStringList();
    }
}

// "复制计算过程" puts the page, both numbers, how the one written was
// reached and that it is for reference only on the clipboard, from either
// field, and a screen reader hears that it did. With nothing to explain the
// item is disabled, and the keys neither copy nor type but say so.
void AccessibilityTest::calculationIsCopied()
{
    QFETCH(QString, before);
    QFETCH(QString, amount);
    QFETCH(QString, fee);
    QFETCH(bool, fromFee);
    QFETCH(bool, fromMenu);
    QFETCH(QStringList, holds);
    const auto window = tessivar::showMainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->tabStrip()->setCurrentIndex(MainWindow::PropertyTab);
    tessivar::CalculatorPage *page = window->calculatorPage(MainWindow::PropertyTab);
    page->amountField()->setText(amount);
    page->feeField()->setText(fee);
    // The column "before" steers the setup: "反算标的" presses the reverse button, any other text that
    // is not empty presses calculate, and an ending of "an edit" adds a typed 5 afterwards.
    const bool reverse = before == "反算标的";
    if (!before.isEmpty())
        static_cast<QPushButton *>(page->control(reverse ? tessivar::PageControl::ReverseButton
                                                         : tessivar::PageControl::CalculateButton))
            ->click();
    if (before.endsWith("an edit"))
        QTest::keyClick(page->amountField(), Qt::Key_5);
    const QLineEdit *written = reverse ? page->amountField() : page->feeField();
    // The explanation is taken after any edit and before the copy, so it is what the field showed
    // when the copy was asked for.
    const QString explanation = written->toolTip();
    const QString untouched = QStringLiteral("untouched");
    // A known text is put on the clipboard first. Without it, nothing copied could not be told
    // from something left there by an earlier row.
    QGuiApplication::clipboard()->setText(untouched);
    auto *announcer = page->findChild<tessivar::ResultAnnouncer *>();
    QVERIFY(announcer);
    // The counter starts after the calculation, whose own announcement would otherwise be counted
    // with that of the copy.
    const ShowCounter counter(announcer);

    QLineEdit *field = fromFee ? page->feeField() : page->amountField();
    field->setFocus(Qt::OtherFocusReason);
    const QString shown = field->text();
    QContextMenuEvent ask(QContextMenuEvent::Keyboard, QPoint(5, 5),
                          field->mapToGlobal(QPoint(5, 5)));
    // The menu is opened in every row, also where the keys do the copying, so that the item's
    // enabled state is always compared with what the row expects.
    QCoreApplication::sendEvent(field, &ask);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    const QList<QAction *> actions = menu->actions();
    const auto item = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        // An action's text may carry its shortcut after a tab character. Only the part before the
        // tab is the caption.
        return action->text().section(QLatin1Char('\t'), 0, 0) == "复制计算过程";
    });
    QVERIFY(item != actions.end());
    QCOMPARE((*item)->isEnabled(), !holds.isEmpty());
    // Qt ignores trigger() on a disabled action, so in the rows with nothing to copy this must
    // change nothing.
    if (fromMenu)
        (*item)->trigger();
    // The menu is closed before the keys are sent, because an open popup takes keyboard input for
    // itself and the shortcut has to act from the field.
    menu->close();
    if (!fromMenu)
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(field->text(), shown);
    const QString copied = QGuiApplication::clipboard()->text();
    if (holds.isEmpty()) {
        QCOMPARE(copied, untouched);
        // The keys say that nothing was copied; the menu's item is disabled.
        QCOMPARE(counter.shows, fromMenu ? 0 : 1);
        if (!fromMenu)
            QCOMPARE(announcer->accessibleName(), "没有可复制的计算过程");
        return;
    }
    QVERIFY(!explanation.isEmpty());
    // The explanation must be copied whole. The parts in the row then check the page's name, the
    // numbers and the closing remark around it.
    QVERIFY2(copied.contains(explanation), qPrintable(copied));
    for (const QString &part : holds)
        QVERIFY2(copied.contains(part), qPrintable(part + " not in:\n" + copied));
    // One copy gives one announcement. The calculation before it is not counted, since the counter
    // was made afterwards.
    QCOMPARE(counter.shows, 1);
    QCOMPARE(announcer->accessibleName(), "已复制计算过程");
}

// Down and PageDown move a caret through the regulation by line and by page,
// and a screen reader reads the line where it went.
void AccessibilityTest::regulationHasAKeyboardCaret()
{
    const auto window = tessivar::showMainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->tabStrip()->setCurrentIndex(MainWindow::RegulationTab);
    QTextEdit *view = regulationView(*window);
    QVERIFY(view);
    view->setFocus(Qt::TabFocusReason);
    QCOMPARE(view->textCursor().position(), 0);

    const int firstLineTop = view->cursorRect().top();
    QTest::keyClick(view, Qt::Key_Down);
    // The position after Down is kept as the mark PageDown has to pass, so a key that only
    // scrolled the view without moving the caret would fail.
    const int afterDown = view->textCursor().position();
    QVERIFY(afterDown > 0);
    // The position alone could grow by moving along the same line. A lower top edge of the caret
    // shows that it went to another line.
    QVERIFY(view->cursorRect().top() > firstLineTop);
    QTest::keyClick(view, Qt::Key_PageDown);
    QVERIFY(view->textCursor().position() > afterDown);
    QAccessibleTextInterface *text = textOf(view);
    QVERIFY(text);
    const int caret = text->cursorPosition();
    QCOMPARE(caret, view->textCursor().position());
    int start = -1;
    int end = -1;
    const QString line = text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end);
    // The range excludes its end, so the line returned must really contain the caret and not
    // merely stop at it. The test then also requires a line that is not blank.
    QVERIFY(start <= caret && caret < end);
    QVERIFY(!line.trimmed().isEmpty());
}

void AccessibilityTest::regulationIgnoresTyping_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::newRow("a letter") << QKeyCombination(Qt::Key_A);
    QTest::newRow("Backspace") << QKeyCombination(Qt::Key_Backspace);
    QTest::newRow("Delete") << QKeyCombination(Qt::Key_Delete);
    QTest::newRow("Enter") << QKeyCombination(Qt::Key_Return);
    QTest::newRow("Ctrl+V") << QKeyCombination(Qt::CTRL, Qt::Key_V);
    QTest::newRow("Ctrl+X") << QKeyCombination(Qt::CTRL, Qt::Key_X);
}

// The caret reads; it does not write: with a line selected, no key changes
// the text.
void AccessibilityTest::regulationIgnoresTyping()
{
    QFETCH(QKeyCombination, keys);
    const auto window = tessivar::showMainWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->tabStrip()->setCurrentIndex(MainWindow::RegulationTab);
    QTextEdit *view = regulationView(*window);
    QVERIFY(view);
    view->setFocus(Qt::TabFocusReason);
    // The clipboard is filled so that Ctrl+V has something to paste; with an empty one the row
    // would pass without proving anything.
    QApplication::clipboard()->setText(QStringLiteral("typed"));
    const QString before = view->toPlainText();
    // The selection gives Backspace, Delete and Ctrl+X something to remove and a letter or Enter
    // something to replace, so every row tries a change that would be visible.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(view->textCursor().hasSelection());
    QTest::keyClick(view, keys.key(), keys.keyboardModifiers());
    QCOMPARE(view->toPlainText(), before);
    // Equal text alone would not reveal a change that was made and taken back. An empty undo
    // history shows that no edit reached the document.
    QVERIFY(!view->document()->isUndoAvailable());
}

// Makes the main() that creates the application and runs the test class. The .moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
