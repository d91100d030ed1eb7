// What assistive technology sees: walking the accessibility tree of the
// window, page by page, every control a person uses has a Chinese name and
// description, and the controls come in each page's focus order.
#include "calculator_page_descriptor.h"
#include "main_window.h"
#include "startup.h"
#include "tab_strip.h"

#include <QtTest>

#include <QAccessible>
#include <QTabBar>

#include <memory>

using tessivar::MainWindow;

namespace {

struct Found
{
    QString objectName;
    QAccessible::Role role;
    QString name;
    QString description;
};

bool hasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Every visible object under the interface, depth first, in tree order.
void walk(QAccessibleInterface *node, QList<Found> &found, int depth = 0)
{
    if (!node || depth > 64 || node->state().invisible)
        return;
    const QObject *object = node->object();
    found.append({object ? object->objectName() : QString(), node->role(),
                  node->text(QAccessible::Name), node->text(QAccessible::Description)});
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), found, depth + 1);
}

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
};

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
    window->tabStrip()->setCurrentIndex(tab);

    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(window.get()), found);
    QVERIFY(!found.isEmpty());
    QVERIFY(hasChinese(found.first().name)); // the window itself

    QStringList operableFound;
    for (const Found &item : found) {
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
    QCOMPARE(operableFound, operable);
    if (tab == MainWindow::CreditsTab) {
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
        if (tab->role() != QAccessible::PageTab)
            continue;
        names << tab->text(QAccessible::Name);
        QVERIFY2(hasChinese(tab->text(QAccessible::Description)), qPrintable(names.last()));
    }
    QCOMPARE(names, (QStringList{"离婚案件", "财产案件", "执行案件", "诉讼保全", "执行标准",
                                 "版  权"}));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
