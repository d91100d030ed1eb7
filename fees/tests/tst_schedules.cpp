// The four fee schedules, through the whole read-compute-write frame: what
// is typed into the fields goes in, what the fields show comes out.
#include "fees/calculation.h"

#include <QtTest>

using fees::Direction;
using fees::FeeKind;

// Makes the enum usable as a data column, so one test body can serve all four schedules.
Q_DECLARE_METATYPE(FeeKind)

namespace {

// Both fields as text, not as numbers, so that the comparisons cover formatting and markers such
// as "<200000" as well.
struct Shown
{
    QString amount;
    QString fee;
};

// Runs one calculation on typed texts. The direction decides which text is the input; both fields
// come back, since the input field is rewritten too: an empty amount is shown as "0".
Shown calculate(FeeKind kind, Direction direction, const QString &amount, const QString &fee)
{
    const fees::FieldTexts texts = fees::calculate(kind, direction, amount.toStdU16String(),
                                                   fee.toStdU16String());
    return {QString::fromStdString(texts.amount), QString::fromStdString(texts.fee)};
}

// Forward rows: amount typed, then both fields as shown after the click. The
// fee field holds junk before the click, which the calculation must replace.
void addForwardRow(FeeKind kind, const char *name, const QString &amountTyped,
                   const QString &amountShown, const QString &feeShown)
{
    // The values must follow the order of the addColumn calls in forward_data. Three of them are
    // QString, so a swap would still compile and show up only as a failed comparison.
    QTest::newRow(name) << kind << amountTyped << amountShown << feeShown;
}

// Reverse rows: fee typed, then both fields as shown after the click, amount
// first; the amount field holds junk before the click.
void addReverseRow(FeeKind kind, const char *name, const QString &feeTyped,
                   const QString &amountShown, const QString &feeShown)
{
    // Same order rule as for forward rows, with the columns of reverse_data. The fee typed comes
    // first but the fee shown comes last.
    QTest::newRow(name) << kind << feeTyped << amountShown << feeShown;
}

} // namespace

class SchedulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forward_data();
    void forward();
    void reverse_data();
    void reverse();
    void reverseFeedsForwardBack_data();
    void reverseFeedsForwardBack();
};

// Each schedule is tried below and at its minimum, at band bounds, and where the exact fee ends in
// a half. Those halves tell rounding to even from rounding up.
void SchedulesTest::forward_data()
{
    QTest::addColumn<FeeKind>("kind");
    QTest::addColumn<QString>("amountTyped");
    QTest::addColumn<QString>("amountShown");
    QTest::addColumn<QString>("feeShown");

    const auto p = FeeKind::Property;
    // An empty field counts as zero, and zero or a negative amount still costs the minimum fee.
    addForwardRow(p, "property: empty", "", "0", "50");
    addForwardRow(p, "property: zero", "0", "0", "50");
    addForwardRow(p, "property: negative", "-5000", "-5000", "50");
    addForwardRow(p, "property: minimum bound 10000", "10000", "10000", "50");
    addForwardRow(p, "property: fraction above 10000", "10000.5", "10000.5", "50");
    addForwardRow(p, "property: 10020 (250.5 rounds to 250)", "10020", "10020", "50");
    // 10100 * 2.5% = 252.5, which goes to the even 252; less 200 that is 52. Rounding halves up
    // would give 53.
    addForwardRow(p, "property: 10100 (252.5 rounds to 252)", "10100", "10100", "52");
    // 10300 * 2.5% = 257.5 goes up to the even 258, less 200 is 58. Together with the row for
    // 10100 this rules out both rounding down and rounding up.
    addForwardRow(p, "property: 10300 (257.5 rounds to 258)", "10300", "10300", "58");
    addForwardRow(p, "property: bound 100000", "100000", "100000", "2300");
    addForwardRow(p, "property: 100100", "100100", "100100", "2302");
    addForwardRow(p, "property: 150000", "150000", "150000", "3300");
    addForwardRow(p, "property: bound 200000", "200000", "200000", "4300");
    // 200100 * 1.5% = 3001.5 becomes 3002, and 1300 more makes 4302.
    addForwardRow(p, "property: 200100 (3001.5 rounds to 3002)", "200100", "200100", "4302");
    addForwardRow(p, "property: bound 500000", "500000", "500000", "8800");
    // 500050 * 1% = 5000.5 becomes 5000, and 3800 more makes 8800, the same fee as at the bound
    // itself.
    addForwardRow(p, "property: 500050 (5000.5 rounds to 5000)", "500050", "500050", "8800");
    addForwardRow(p, "property: bound 1000000", "1000000", "1000000", "13800");
    addForwardRow(p, "property: bound 2000000", "2000000", "2000000", "22800");
    addForwardRow(p, "property: 2000500 (18004.5 rounds to 18004)", "2000500", "2000500", "22804");
    addForwardRow(p, "property: bound 5000000", "5000000", "5000000", "46800");
    addForwardRow(p, "property: bound 10000000", "10000000", "10000000", "81800");
    addForwardRow(p, "property: bound 20000000", "20000000", "20000000", "141800");
    addForwardRow(p, "property: 20000100 (100000.5 rounds to 100000)", "20000100", "20000100", "141800");
    addForwardRow(p, "property: 20000300 (100001.5 rounds to 100002)", "20000300", "20000300", "141802");
    addForwardRow(p, "property: 100000000", "100000000", "100000000", "541800");

    const auto d = FeeKind::Divorce;
    addForwardRow(d, "divorce: empty", "", "0", "100");
    addForwardRow(d, "divorce: negative", "-1", "-1", "100");
    addForwardRow(d, "divorce: threshold 200000", "200000", "200000", "100");
    addForwardRow(d, "divorce: fraction above the threshold", "200000.5", "200000.5", "100");
    // The 100 over the threshold adds 0.5% = 0.5, and 100.5 goes to the even 100, so the fee does
    // not rise yet.
    addForwardRow(d, "divorce: 200100 (100.5 rounds to 100)", "200100", "200100", "100");
    addForwardRow(d, "divorce: 200300 (101.5 rounds to 102)", "200300", "200300", "102");
    // 100 + 2.5 = 102.5 goes down to 102, the same fee as for 200300, where 101.5 goes up.
    addForwardRow(d, "divorce: 200500", "200500", "200500", "102");
    addForwardRow(d, "divorce: 1000000", "1000000", "1000000", "4100");

    const auto e = FeeKind::Enforcement;
    addForwardRow(e, "enforcement: empty", "", "0", "50");
    addForwardRow(e, "enforcement: negative", "-10", "-10", "50");
    addForwardRow(e, "enforcement: minimum bound 10000", "10000", "10000", "50");
    // 100 over the minimum bound at 1.5% is 1.5, rounded to 2 and added to the 50.
    addForwardRow(e, "enforcement: 10100 (1.5 rounds to 2)", "10100", "10100", "52");
    addForwardRow(e, "enforcement: 10300 (4.5 rounds to 4)", "10300", "10300", "54");
    addForwardRow(e, "enforcement: bound 500000", "500000", "500000", "7400");
    addForwardRow(e, "enforcement: 500050 (0.5 rounds to 0)", "500050", "500050", "7400");
    addForwardRow(e, "enforcement: 500150 (1.5 rounds to 2)", "500150", "500150", "7402");
    addForwardRow(e, "enforcement: bound 5000000", "5000000", "5000000", "52400");
    addForwardRow(e, "enforcement: 5000100 (0.5 rounds to 0)", "5000100", "5000100", "52400");
    addForwardRow(e, "enforcement: 5000300 (1.5 rounds to 2)", "5000300", "5000300", "52402");
    addForwardRow(e, "enforcement: bound 10000000", "10000000", "10000000", "77400");
    addForwardRow(e, "enforcement: 10000500 (0.5 rounds to 0)", "10000500", "10000500", "77400");
    addForwardRow(e, "enforcement: 10001500 (1.5 rounds to 2)", "10001500", "10001500", "77402");
    // 10000000 over the last bound at 0.1% adds 10000 to 77400.
    addForwardRow(e, "enforcement: 20000000", "20000000", "20000000", "87400");

    const auto s = FeeKind::Preservation;
    addForwardRow(s, "preservation: empty", "", "0", "30");
    addForwardRow(s, "preservation: negative", "-1000", "-1000", "30");
    addForwardRow(s, "preservation: minimum bound 1000", "1000", "1000", "30");
    addForwardRow(s, "preservation: 1150 (1.5 rounds to 2)", "1150", "1150", "32");
    addForwardRow(s, "preservation: 1250 (2.5 rounds to 2)", "1250", "1250", "32");
    addForwardRow(s, "preservation: bound 100000", "100000", "100000", "1020");
    addForwardRow(s, "preservation: 100100 (0.5 rounds to 0)", "100100", "100100", "1020");
    addForwardRow(s, "preservation: 100300 (1.5 rounds to 2)", "100300", "100300", "1022");
    // 795700 over the bound at 0.5% is 3978.5, rounded to the even 3978; with 1020 that is 4998.
    // The fee of 4999 is passed over between this row and the next.
    addForwardRow(s, "preservation: 895700 (3978.5 rounds to 3978)", "895700", "895700", "4998");
    // Rounding reaches the cap before the exact fee does: 3979.5 becomes 3980, and 1020 more is
    // 5000. The unrounded fee gets there at 896000.
    addForwardRow(s, "preservation: 895900 (3979.5 rounds up to the cap)", "895900", "895900", "5000");
    addForwardRow(s, "preservation: 896000 reaches the cap", "896000", "896000", "5000");
    // 800000 * 0.5% + 1020 = 5020, which the cap brings down to 5000.
    addForwardRow(s, "preservation: 900000 capped (5020 uncapped)", "900000", "900000", "5000");
    addForwardRow(s, "preservation: 2000000 capped", "2000000", "2000000", "5000");
}

void SchedulesTest::forward()
{
    QFETCH(FeeKind, kind);
    QFETCH(QString, amountTyped);
    QFETCH(QString, amountShown);
    QFETCH(QString, feeShown);

    // No row expects 999999, so a fee field that the calculation left alone would fail the
    // comparison.
    const Shown shown = calculate(kind, Direction::Forward, amountTyped, "999999");
    QCOMPARE(shown.amount, amountShown);
    QCOMPARE(shown.fee, feeShown);
}

// The fee is shown as typed and is not rounded. At the minimum fee no single amount can be named:
// the property schedule then gives its bound as a plain number, the other three a marker with "<".
void SchedulesTest::reverse_data()
{
    QTest::addColumn<FeeKind>("kind");
    QTest::addColumn<QString>("feeTyped");
    QTest::addColumn<QString>("amountShown");
    QTest::addColumn<QString>("feeShown");

    const auto p = FeeKind::Property;
    // A fee under the minimum is treated like the minimum, giving 10000, while the fee field still
    // shows what was read, 0.
    addReverseRow(p, "property: empty", "", "10000", "0");
    addReverseRow(p, "property: zero", "0", "10000", "0");
    addReverseRow(p, "property: minimum fee 50", "50", "10000", "50");
    // 1 above the minimum of 50, divided by 2.5%, is 40 above 10000.
    addReverseRow(p, "property: 51", "51", "10040", "51");
    addReverseRow(p, "property: 52", "52", "10080", "52");
    addReverseRow(p, "property: bound 2300", "2300", "100000", "2300");
    addReverseRow(p, "property: 2301", "2301", "100050", "2301");
    addReverseRow(p, "property: bound 4300", "4300", "200000", "4300");
    addReverseRow(p, "property: bound 8800", "8800", "500000", "8800");
    addReverseRow(p, "property: bound 13800", "13800", "1000000", "13800");
    // 1 / 0.9% = 111.1 over the bound, and the property amount is rounded to a whole yuan.
    addReverseRow(p, "property: 13801 (1000111.1 rounds to 1000111)", "13801", "1000111", "13801");
    addReverseRow(p, "property: bound 22800", "22800", "2000000", "22800");
    addReverseRow(p, "property: bound 46800", "46800", "5000000", "46800");
    // 1 / 0.7% = 142.857 over the bound, so this amount rounds up, where the one for 13801 rounds
    // down.
    addReverseRow(p, "property: 46801 (5000142.857 rounds up)", "46801", "5000143", "46801");
    addReverseRow(p, "property: bound 81800", "81800", "10000000", "81800");
    addReverseRow(p, "property: bound 141800", "141800", "20000000", "141800");
    addReverseRow(p, "property: 141801", "141801", "20000200", "141801");
    addReverseRow(p, "property: 541800", "541800", "100000000", "541800");
    addReverseRow(p, "property: fraction of a yuan", "51.01", "10040", "51.01");
    addReverseRow(p, "property: 51.002 (10040.08 rounds down)", "51.002", "10040", "51.002");

    const auto d = FeeKind::Divorce;
    addReverseRow(d, "divorce: empty", "", "<200000", "0");
    addReverseRow(d, "divorce: fixed fee 100", "100", "<200000", "100");
    // The typed half yuan counts in full: 0.5 / 0.5% = 100 over the threshold.
    addReverseRow(d, "divorce: 100.5 is not rounded", "100.5", "200100", "100.5");
    // 0.001 / 0.5% = 0.2. The divorce amount keeps its fraction, unlike the property and
    // enforcement amounts, which are rounded to whole yuan.
    addReverseRow(d, "divorce: 100.001 gives a fraction", "100.001", "200000.2", "100.001");
    addReverseRow(d, "divorce: 101", "101", "200200", "101");
    addReverseRow(d, "divorce: 103", "103", "200600", "103");
    addReverseRow(d, "divorce: 4100", "4100", "1000000", "4100");

    const auto e = FeeKind::Enforcement;
    addReverseRow(e, "enforcement: empty", "", "<10000", "0");
    addReverseRow(e, "enforcement: minimum fee 50", "50", "<10000", "50");
    // 1 / 1.5% = 66.67 over the bound, rounded to 67.
    addReverseRow(e, "enforcement: 51 (66.67 rounds to 67)", "51", "10067", "51");
    addReverseRow(e, "enforcement: bound 7400", "7400", "500000", "7400");
    addReverseRow(e, "enforcement: 7401", "7401", "500100", "7401");
    addReverseRow(e, "enforcement: bound 52400", "52400", "5000000", "52400");
    addReverseRow(e, "enforcement: 52401", "52401", "5000200", "52401");
    addReverseRow(e, "enforcement: bound 77400", "77400", "10000000", "77400");
    addReverseRow(e, "enforcement: 77401", "77401", "10001000", "77401");

    const auto s = FeeKind::Preservation;
    addReverseRow(s, "preservation: empty", "", "<1000", "0");
    addReverseRow(s, "preservation: minimum fee 30", "30", "<1000", "30");
    addReverseRow(s, "preservation: 31", "31", "1100", "31");
    addReverseRow(s, "preservation: bound 1020", "1020", "100000", "1020");
    addReverseRow(s, "preservation: 1021", "1021", "100200", "1021");
    // The last whole fee under the cap: 3979 / 0.5% = 795800, on top of 100000.
    addReverseRow(s, "preservation: 4999", "4999", "895800", "4999");
    // Every amount from 896000 up costs 5000, so the answer is a marker with ">" and not a figure.
    addReverseRow(s, "preservation: the cap 5000", "5000", ">896000", "5000");
    // Past the cap the 0.5% rate simply runs on: (5000.5 - 1020) / 0.5% + 100000 = 896100. The
    // forward schedule yields no such fee.
    addReverseRow(s, "preservation: 5000.5 above the cap", "5000.5", "896100", "5000.5");
    addReverseRow(s, "preservation: 6000 is not capped", "6000", "1096000", "6000");
}

void SchedulesTest::reverse()
{
    QFETCH(FeeKind, kind);
    QFETCH(QString, feeTyped);
    QFETCH(QString, amountShown);
    QFETCH(QString, feeShown);

    // The junk amount must be replaced even where the result is a marker.
    const Shown shown = calculate(kind, Direction::Reverse, "999999", feeTyped);
    QCOMPARE(shown.amount, amountShown);
    QCOMPARE(shown.fee, feeShown);
}

void SchedulesTest::reverseFeedsForwardBack_data()
{
    QTest::addColumn<FeeKind>("kind");
    QTest::addColumn<int>("firstFee");
    QTest::addColumn<int>("lastFee");

    // Ranges start one yuan above the minimum fee, because the minimum stands for a whole span of
    // amounts and cannot be turned back into one of them.
    QTest::newRow("property") << FeeKind::Property << 51 << 600000;
    QTest::newRow("divorce") << FeeKind::Divorce << 101 << 100000;
    QTest::newRow("enforcement") << FeeKind::Enforcement << 51 << 200000;
    // Stops at 4999 because 5000 turns into the marker ">896000", which is not an amount.
    QTest::newRow("preservation, below the cap") << FeeKind::Preservation << 31 << 4999;
}

// For every whole-yuan fee the schedule can produce, the amount found by the
// reverse calculation gives that fee again.
void SchedulesTest::reverseFeedsForwardBack()
{
    QFETCH(FeeKind, kind);
    QFETCH(int, firstFee);
    QFETCH(int, lastFee);

    // Covers every fee in the range, so amounts rounded to whole yuan are tried in each band.
    // Enforcement fee 51 gives 10067, and 67 * 1.5% = 1.005 rounds to 1, which makes 51 again.
    for (int fee = firstFee; fee <= lastFee; ++fee) {
        const QString feeText = QString::number(fee);
        const Shown reversed = calculate(kind, Direction::Reverse, "", feeText);
        // The displayed amount is fed in as text, so the trip also passes through writing and
        // reading the field.
        const Shown forward = calculate(kind, Direction::Forward, reversed.amount, "");
        // The first fee that does not come back ends this row, and the message names all three
        // figures; later fees in the range are then not tried.
        if (forward.fee != feeText)
            QFAIL(qPrintable(QStringLiteral("fee %1 gives amount %2, whose fee is %3")
                                 .arg(feeText, reversed.amount, forward.fee)));
    }
}

QTEST_APPLESS_MAIN(SchedulesTest)
#include "tst_schedules.moc"
