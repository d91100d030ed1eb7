// One calculator page on its own, for each of the four descriptors: its
// controls are the descriptor's, its buttons compute the descriptor's fee in
// the right direction and write both fields back, and its exit button asks
// for the program to end.
#include "tests/support/resident_memory.h"
#include "ui/pages/calculator_page.h"

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using tessivar::CalculatorPage;
using tessivar::CalculatorPageDescriptor;
using tessivar::PageControl;

Q_DECLARE_METATYPE(const CalculatorPageDescriptor *)

namespace {

// A row for each page, named by its key.
void addPageRows()
{
    QTest::addColumn<const CalculatorPageDescriptor *>("descriptor");
    for (const CalculatorPageDescriptor &page : tessivar::calculatorPages())
        QTest::newRow(page.key) << &page;
}

QString expectedText(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

class CalculatorPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAreTheDescriptors_data() { addPageRows(); }
    void controlsAreTheDescriptors();
    void buttonsComputeThePagesFee_data() { addPageRows(); }
    void buttonsComputeThePagesFee();
    void exitButtonAsksToEnd_data() { addPageRows(); }
    void exitButtonAsksToEnd();
    void droppingALongTextGivesItsMemoryBack();
};

void CalculatorPageTest::controlsAreTheDescriptors()
{
    QFETCH(const CalculatorPageDescriptor *, descriptor);
    CalculatorPage page(*descriptor);

    QCOMPARE(page.objectName(), descriptor->frameName);
    QCOMPARE(page.amountField()->objectName(), descriptor->amountField);
    QCOMPARE(page.feeField()->objectName(), descriptor->feeField);
    const struct
    {
        PageControl control;
        const char *name;
    } named[] = {
        {PageControl::AmountField, descriptor->amountField},
        {PageControl::FeeField, descriptor->feeField},
        {PageControl::CalculateButton, descriptor->calculateButton},
        {PageControl::ReverseButton, descriptor->reverseButton},
        {PageControl::ExitButton, descriptor->exitButton},
    };
    for (const auto &[control, name] : named) {
        QCOMPARE(page.control(control)->objectName(), name);
        QCOMPARE(page.control(control)->parentWidget(), &page);
    }
    if (descriptor->exitButtonIndex >= 0)
        QCOMPARE(page.control(PageControl::ExitButton)->property("index").toInt(),
                 descriptor->exitButtonIndex);

    const auto order = page.focusOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        QCOMPARE(order[i], page.control(descriptor->focusOrder[i]));

    const auto *amountCaption = page.findChild<QLabel *>(descriptor->amountCaption.name);
    const auto *feeCaption = page.findChild<QLabel *>(descriptor->feeCaption.name);
    QVERIFY(amountCaption && feeCaption);
    QCOMPARE(amountCaption->text(), QString::fromUtf8(descriptor->amountCaption.text));
    QCOMPARE(amountCaption->buddy(), page.amountField());
    QCOMPARE(feeCaption->text(), QString::fromUtf8(descriptor->feeCaption.text));
    QCOMPARE(feeCaption->buddy(), page.feeField());
    QVERIFY(page.findChild<QLabel *>(descriptor->footer));
}

// The page's wiring: the fee rules it asks, in which direction, and that
// both fields are rewritten. The rules themselves have their own tests; the
// amount and fee here give a different answer on each of the four pages.
void CalculatorPageTest::buttonsComputeThePagesFee()
{
    QFETCH(const CalculatorPageDescriptor *, descriptor);
    CalculatorPage page(*descriptor);
    auto *calculate = qobject_cast<QPushButton *>(page.control(PageControl::CalculateButton));
    auto *reverse = qobject_cast<QPushButton *>(page.control(PageControl::ReverseButton));

    page.amountField()->setText(QStringLiteral("1234567.8元"));
    page.feeField()->setText(QStringLiteral("junk"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    const fees::FieldTexts forward = fees::calculate(descriptor->feeKind, fees::Direction::Forward,
                                                     u"1234567.8", u"");
    QCOMPARE(page.amountField()->text(), "1234567.8");
    QCOMPARE(page.feeField()->text(), expectedText(forward.fee));

    page.amountField()->setText(QStringLiteral("junk"));
    page.feeField()->setText(QStringLiteral("4321.5"));
    QTest::mouseClick(reverse, Qt::LeftButton);
    const fees::FieldTexts backward = fees::calculate(descriptor->feeKind, fees::Direction::Reverse,
                                                      u"", u"4321.5");
    QCOMPARE(page.amountField()->text(), expectedText(backward.amount));
    QCOMPARE(page.feeField()->text(), "4321.5");
}

void CalculatorPageTest::exitButtonAsksToEnd()
{
    QFETCH(const CalculatorPageDescriptor *, descriptor);
    CalculatorPage page(*descriptor);
    QSignalSpy exitRequested(&page, &CalculatorPage::exitRequested);
    QTest::mouseClick(qobject_cast<QPushButton *>(page.control(PageControl::ExitButton)),
                      Qt::LeftButton);
    QCOMPARE(exitRequested.count(), 1);
}

// A pasted megabyte costs a text layout many times its size; the click that
// replaces it hands that memory back to the system at once.
void CalculatorPageTest::droppingALongTextGivesItsMemoryBack()
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("resident memory follows glibc's heap; sanitizers bring their own allocator");
#else
    CalculatorPage page(tessivar::calculatorPages().front());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const qint64 before = residentBytes();
    page.amountField()->setText(QString(1024 * 1024, QChar(u'7')));
    page.repaint();
    const qint64 withLongText = residentBytes();
    QVERIFY2(withLongText > before + 16 * mebibyte,
             qPrintable(QString::number((withLongText - before) / mebibyte)));

    QTest::mouseClick(qobject_cast<QPushButton *>(page.control(PageControl::CalculateButton)),
                      Qt::LeftButton);
    page.repaint();
    QCOMPARE(page.amountField()->text(), "数值超出范围");
    const qint64 after = residentBytes();
    QVERIFY2(after < before + 8 * mebibyte,
             qPrintable(QStringLiteral("%1 MiB kept").arg((after - before) / mebibyte)));
#endif
}

QTEST_MAIN(CalculatorPageTest)
#include "tst_calculator_page.moc"
