// The breakdowns that explain a result: the regulation's cumulative reckoning
// must agree with the quick form the pages compute, and the texts a field is
// explained with must say what the regulation says.
#include "fees/calculation.h"
#include "fees/exact_decimal.h"
#include "fees/number_text.h"
#include "fees/schedules.h"

#include <QtTest>

#include <random>
#include <vector>

using fees::Direction;
using fees::ExactDecimal;
using fees::FeeKind;

// The data tables carry both enums as values: addColumn, the << of a row and QFETCH pass them
// through Qt's meta-type system, which must know the types. The macro has to stand at global
// scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(FeeKind)
Q_DECLARE_METATYPE(Direction)

namespace {

// A schedule as the regulation prints it: a fixed fee up to the first bound,
// then a rate in tenths of a percent on the part above each bound.
struct RegulationBracket
{
    // An exclusive bound in whole yuan: an amount equal to it pays nothing at this bracket's rate.
    // The bracket ends where the next one begins, and the last is open.
    long long above;
    // Tenths of a percent keep the rate a whole number, so 25 stands for 2.5% and no binary
    // fraction enters the expected figure.
    long long perMille;
};

// One printed schedule together with the library function it is held against: the kind picks that
// function in breakdownOf, while the name serves only to label test rows.
struct RegulationSchedule
{
    FeeKind kind;
    const char *name;
    // Charged in full for any amount up to the first bound, zero included, and the starting value
    // of the sum in cumulativeFee.
    long long fixedFee;
    // Must be in ascending order and not empty: cumulativeFee stops at the first bound the amount
    // does not exceed, and the row builder reads the front bracket without asking.
    std::vector<RegulationBracket> brackets;
};

// Typed from the regulation's text (第十三条, 第十四条), independently of the
// library's constants. A divorce case's fixed fee is the one the page uses.
const std::vector<RegulationSchedule> &regulationSchedules()
{
    // Built once, so the returned reference stays valid for the whole run. The order matters: rows
    // refer to a schedule by its index, and derivedFeesAtEveryEdge takes the front one to be
    // Property. The preservation schedule carries no cap of 5000, because the sum and the quick
    // form it is compared with are the figures before the cap.
    static const std::vector<RegulationSchedule> schedules{
        {FeeKind::Property, "property", 50,
         {{10000, 25}, {100000, 20}, {200000, 15}, {500000, 10}, {1000000, 9},
          {2000000, 8}, {5000000, 7}, {10000000, 6}, {20000000, 5}}},
        {FeeKind::Divorce, "divorce", 100, {{200000, 5}}},
        {FeeKind::Enforcement, "enforcement", 50,
         {{10000, 15}, {500000, 10}, {5000000, 5}, {10000000, 1}}},
        {FeeKind::Preservation, "preservation", 30, {{1000, 10}, {100000, 5}}},
    };
    return schedules;
}

std::optional<fees::FeeBreakdown> breakdownOf(FeeKind kind, double amount)
{
    // There is no default branch, so a compiler that checks enum switches can point out a kind
    // added without a case. A value outside the enumerators falls through to the empty result,
    // which fails the caller's QVERIFY.
    switch (kind) {
    case FeeKind::Divorce:
        return fees::divorceBreakdown(amount);
    case FeeKind::Property:
        return fees::propertyBreakdown(amount);
    case FeeKind::Enforcement:
        return fees::enforcementBreakdown(amount);
    case FeeKind::Preservation:
        return fees::preservationBreakdown(amount);
    }
    return std::nullopt;
}

// The regulation's sum, reckoned here on its own from the printed schedule.
ExactDecimal cumulativeFee(const RegulationSchedule &schedule, ExactDecimal amount)
{
    // The fixed fee comes first and is never reduced: an amount at or below the first bound leaves
    // the loop at once and owes just this.
    ExactDecimal fee = ExactDecimal::whole(schedule.fixedFee);
    for (std::size_t i = 0; i < schedule.brackets.size(); ++i) {
        const ExactDecimal lower = ExactDecimal::whole(schedule.brackets[i].above);
        // Equality stops here too, since the part above the bound is then empty. Later bounds are
        // higher still, so leaving the loop loses no share.
        if (amount <= lower)
            break;
        // The share runs to the amount itself unless the next bound comes first. For a property
        // amount of 150000 the first bracket ends at 100000 and adds 90000 × 2.5% = 2250, the
        // second ends at 150000 and adds 50000 × 2% = 1000; with the fixed 50 that makes 3300.
        ExactDecimal upper = amount;
        if (i + 1 < schedule.brackets.size())
            upper = std::min(upper, ExactDecimal::whole(schedule.brackets[i + 1].above));
        fee = fee + (upper - lower) * ExactDecimal::perMille(schedule.brackets[i].perMille);
    }
    return fee;
}

// Amounts at a bracket's bounds, just inside them and spread over it, in
// whole yuan and in fen: every amount a user may reasonably type.
std::vector<double> amountsIn(long long lower, long long upper)
{
    // Both bounds are included, so a bound shared by two neighbouring rows is tried in each. The
    // hundredth and the half yuan next to the lower bound give the smallest shares of a bracket,
    // where a wrong constant cannot hide behind a large fee.
    std::vector<double> amounts{double(lower), double(lower) + 0.01, double(lower) + 0.5,
                                double(lower) + 1, double(upper) - 1, double(upper) - 0.01,
                                double(upper)};
    // The seed depends on nothing but the bounds, so a row draws the same amounts each time with a
    // given standard library and a failure can be repeated. The unsigned casts make any wrap in
    // the product well defined.
    std::mt19937_64 random(std::uint64_t(lower) * 7919 + std::uint64_t(upper));
    // Drawing whole fen and dividing by 100 gives the double nearest to a decimal with at most two
    // places, as typing it would. The largest range, property above 20 million, goes up to 200
    // billion fen, well within both long long and a double's exact integers.
    std::uniform_int_distribution<long long> fen(lower * 100, upper * 100);
    for (int i = 0; i < 2000; ++i)
        amounts.push_back(double(fen(random)) / 100);
    return amounts;
}

// One calculation with the text typed into the field it reads, the other empty.
fees::FieldTexts calculateTyped(FeeKind kind, Direction direction, const QString &typed)
{
    // The local string keeps the text alive for the whole call. A forward calculation reads the
    // amount, the third argument, and a reverse one the fee, the fourth.
    const std::u16string text = typed.toStdU16String();
    return direction == Direction::Forward ? fees::calculate(kind, direction, text, u"")
                                           : fees::calculate(kind, direction, u"", text);
}

// Gives the explanation of the field that was computed, the fee going forward and the amount in
// reverse, after checking that the typed field has none.
QString explanationOf(FeeKind kind, Direction direction, const QString &typed)
{
    const fees::FieldTexts shown = calculateTyped(kind, direction, typed);
    // The field a calculation only normalised is not explained when its text
    // was read whole.
    const std::string &other = direction == Direction::Forward ? shown.amountExplanation
                                                               : shown.feeExplanation;
    // A QCOMPARE cannot be used here, because on failure it returns without a value. The unwanted
    // text is returned behind a prefix that no expected explanation has, so the caller's
    // comparison fails and prints it.
    if (!other.empty())
        return QStringLiteral("explained the other field: ") + QString::fromStdString(other);
    return QString::fromStdString(direction == Direction::Forward ? shown.feeExplanation
                                                                  : shown.amountExplanation);
}

} // namespace

// Qt Test calls each private slot as a test, once for every row added by the slot of the same name
// ending in _data; arithmeticNeverWraps has no such partner and runs once. Most tests type a text
// through calculateTyped and compare the returned texts with sentences written out by hand, while
// the others reckon the expected figure from the printed schedules. The slots share nothing but
// that constant table, so any of them can be run alone.
class BreakdownTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cumulativeSumIsTheQuickForm_data();
    void cumulativeSumIsTheQuickForm();
    void explanation_data();
    void explanation();
    void derivedFeesFromTheRegulationsFigure_data();
    void derivedFeesFromTheRegulationsFigure();
    void warnings_data();
    void warnings();
    void derivedFeesAtEveryEdge_data();
    void derivedFeesAtEveryEdge();
    void unreadTextIsNamed_data();
    void unreadTextIsNamed();
    void warningOfAFeeNeverCharged_data();
    void warningOfAFeeNeverCharged();
    void shownDecimal_data();
    void shownDecimal();
    void arithmeticNeverWraps();
};

void BreakdownTest::cumulativeSumIsTheQuickForm_data()
{
    // The type named in addColumn, the type streamed into a row and the type given to QFETCH must
    // be identical, which is why the rows below cast to int and qlonglong. The schedule travels as
    // an index into regulationSchedules().
    QTest::addColumn<int>("schedule");
    QTest::addColumn<qlonglong>("lower");
    QTest::addColumn<qlonglong>("upper");

    const auto &schedules = regulationSchedules();
    for (std::size_t s = 0; s < schedules.size(); ++s) {
        const auto &brackets = schedules[s].brackets;
        // This row covers the fixed fee alone, from half the first bound up to it: 5000 to 10000
        // for property, 500 to 1000 for preservation. Starting there keeps the amounts clear of
        // those below 1 yuan, for which fromShown gives no value.
        QTest::addRow("%s: fixed fee up to %lld", schedules[s].name, brackets.front().above)
            << int(s) << qlonglong(brackets.front().above / 2) << qlonglong(brackets.front().above);
        for (std::size_t i = 0; i < brackets.size(); ++i) {
            // The open last bracket is tried up to a hundred times its bound.
            const long long upper = i + 1 < brackets.size() ? brackets[i + 1].above
                                                            : brackets[i].above * 100;
            // One row for each bracket. For property the last runs from 20 million to 2 billion
            // yuan, still far below the 10^15 at which amounts stop being shown to the yuan.
            QTest::addRow("%s: above %lld", schedules[s].name, brackets[i].above)
                << int(s) << qlonglong(brackets[i].above) << qlonglong(upper);
        }
    }
}

// In exact decimals: the regulation's sum of shares equals the page's quick
// form before rounding (amount × rate + constant, or base fee + rate × the
// part above the bound), and the breakdown's own sum agrees with both. A
// wrong constant, rate or bound in the library fails here.
void BreakdownTest::cumulativeSumIsTheQuickForm()
{
    QFETCH(int, schedule);
    QFETCH(qlonglong, lower);
    QFETCH(qlonglong, upper);
    const RegulationSchedule &regulation = regulationSchedules()[std::size_t(schedule)];

    for (const double amount : amountsIn(lower, upper)) {
        const auto breakdown = breakdownOf(regulation.kind, amount);
        QVERIFY(breakdown);
        // Takes the decimal a user would see, not the binary value behind it: 10000.01 has no
        // exact double, and its tail would otherwise turn up as a difference. An amount without
        // such a decimal makes value() throw, which also fails the row.
        const ExactDecimal exact = ExactDecimal::fromShown(amount).value();
        const ExactDecimal expected = cumulativeFee(regulation, exact);
        // Checked before the comparison, because a sum marked as overflowed is no longer a figure
        // that could agree or disagree with the regulation's.
        QVERIFY(breakdown->sum.isExact() && breakdown->quickForm.isExact());
        // One branch for both comparisons lets the message show all four figures together. QFAIL
        // leaves the function, so a row reports its first bad amount and not the two thousand that
        // may follow.
        if (breakdown->quickForm != expected || breakdown->sum != expected) {
            QFAIL(qPrintable(QStringLiteral("amount %1: regulation %2, quick form %3, sum %4")
                                 .arg(QString::fromStdString(exact.text()),
                                      QString::fromStdString(expected.text()),
                                      QString::fromStdString(breakdown->quickForm.text()),
                                      QString::fromStdString(breakdown->sum.text()))));
        }
    }
}

void BreakdownTest::explanation_data()
{
    QTest::addColumn<FeeKind>("kind");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    const auto forward = Direction::Forward;
    const auto reverse = Direction::Reverse;
    // Half the regulation's figure, by 第十五条 and 第十六条, and for a
    // counterclaim or a third party's claim by 第十八条.
    const auto halved = [](const char *half) {
        // The mark %1 stands twice in the text, and a single arg() replaces both. The half is
        // passed as written text, so the expected value owes nothing to the arithmetic under test.
        // Property and divorce rows append this; enforcement and preservation rows do not, as
        // those fees are not halved.
        return QStringLiteral("\n以调解方式结案或者当事人申请撤诉的（第十五条），适用简易程序审理的（第十六条），"
                              "减半交纳 %1元。\n若此为反诉或者有独立请求权的第三人的请求，人民法院决定合并审理的，"
                              "按其数额减半交纳 %1元（第十八条）。")
            .arg(QString::fromUtf8(half));
    };
    const QString appeal = QStringLiteral(
        "\n对财产案件提起上诉的，按不服一审判决部分的上诉请求数额，依本标准交纳（第十七条）。");
    // A divorce case's fee with each end of the per-case range: %1 and %2.
    const QString range = QStringLiteral(
        "\n各地每件交纳50元至300元不等：每件50元的，交纳 %1元；每件300元的，交纳 %2元（第十三条（二）1）。");
    // The bankruptcy argument is a whole phrase and not a number, because the wording changes at
    // the cap: "交纳 1650元" below it, "为 520900元，但最高不超过30万元，交纳 300000元" above it. The sentence on
    // appeals comes last, which derivedFeesAtEveryEdge relies on with endsWith.
    const auto derived = [&appeal](const char *third, const char *bankruptcy) {
        return QStringLiteral("\n申请支付令的，比照本标准的1/3交纳 %1元（第十四条（三））。"
                              "\n破产案件依据破产财产总额计算，按本标准减半%2（第十四条（六））。")
                   .arg(QString::fromUtf8(third), QString::fromUtf8(bankruptcy))
               + appeal;
    };

    // The sum is a whole number of yuan, so no line about rounding follows the total. A third of
    // 3300 is exactly 1100 and carries no "约".
    QTest::newRow("property: 150000, three brackets")
        << FeeKind::Property << forward << "150000"
        << QStringLiteral("不超过1万元 50元；\n"
                          "1万至10万元部分 90000×2.5% = 2250元；\n"
                          "10万至15万元部分 50000×2% = 1000元；\n"
                          "合计 3300元。")
               + halved("1650") + derived("1100", "交纳 1650元");
    // The regulation gives 50 + 20 × 2.5% = 50.5. The half is 25.25 and the third 16.83, both
    // taken from 50.5 and not from the 50 written into the field.
    QTest::newRow("property: 10020, the page rounds 250.5 down, the rest is the regulation's")
        << FeeKind::Property << forward << "10020"
        << QStringLiteral("不超过1万元 50元；\n"
                          "1万至10020元部分 20×2.5% = 0.5元；\n"
                          "合计 50.5元；\n"
                          "本页按速算公式取整（恰为半数时取双数），得 50元。")
               + halved("25.25") + derived("约16.83", "交纳 25.25元");
    // The third is 3300.0074 ÷ 3 = 1100.0024…, which rounds to 1100.00 and is shown without its
    // zeros. The "约" has to stay, since the figure only looks exact.
    QTest::newRow("property: an amount in fen")
        << FeeKind::Property << forward << "150000.37"
        << QStringLiteral("不超过1万元 50元；\n"
                          "1万至10万元部分 90000×2.5% = 2250元；\n"
                          "10万至150000.37元部分 50000.37×2% = 1000.0074元；\n"
                          "合计 3300.0074元；\n"
                          "本页按速算公式取整（恰为半数时取双数），得 3300元。")
               + halved("1650.0037") + derived("约1100", "交纳 1650.0037元");
    QTest::newRow("property: reverse 3300")
        << FeeKind::Property << reverse << "3300"
        << QStringLiteral("案件受理费 3300元在超过2300元至4300元一档，标的超过10万元至20万元："
                          "按 (3300 − 300) ÷ 2% 取整，得 150000元。");
    // The tier starts at 141800, the fee for exactly 20 million, and has no upper end to name.
    // (541800 − 41800) ÷ 0.5% gives 100 million.
    QTest::newRow("property: reverse into the open bracket")
        << FeeKind::Property << reverse << "541800"
        << QStringLiteral("案件受理费 541800元在超过141800元一档，标的超过2000万元："
                          "按 (541800 − 41800) ÷ 0.5% 取整，得 100000000元。");
    // A fee of 50 or less does not single out one amount, so the explanation says that 10000
    // stands for a whole range. The second line is there because 20 lies below the least fee.
    QTest::newRow("property: reverse below the minimum fee, which no schedule charges")
        << FeeKind::Property << reverse << "20"
        << QStringLiteral("案件受理费不超过50元的，标的可以是不超过1万元的任一数额；本页写入 10000。\n"
                          "案件受理费最少为 50元，这一数额不会出现。");

    QTest::newRow("divorce: no property above 20万")
        << FeeKind::Divorce << forward << "150000"
        << QStringLiteral("离婚案件每件交纳50元至300元，本页取 100元；\n"
                          "财产总额不超过20万元的，不另行交纳；\n"
                          "合计 100元。")
               + range.arg("50", "300") + halved("50");
    // The share above 200000 is 100 × 0.5% = 0.5. Each derived figure keeps that half yuan: 50 +
    // 0.5 and 300 + 0.5 at the ends of the range, and 100.5 ÷ 2 = 50.25 when halved.
    QTest::newRow("divorce: 200100, the page rounds 100.5 down, the rest is the regulation's")
        << FeeKind::Divorce << forward << "200100"
        << QStringLiteral("离婚案件每件交纳50元至300元，本页取 100元；\n"
                          "20万至200100元部分 100×0.5% = 0.5元；\n"
                          "合计 100.5元；\n"
                          "本页按速算公式取整（恰为半数时取双数），得 100元。")
               + range.arg("50.5", "300.5") + halved("50.25");
    QTest::newRow("divorce: 500000, the fee at the range's ends")
        << FeeKind::Divorce << forward << "500000"
        << QStringLiteral("离婚案件每件交纳50元至300元，本页取 100元；\n"
                          "20万至50万元部分 300000×0.5% = 1500元；\n"
                          "合计 1600元。")
               + range.arg("1550", "1800") + halved("800");
    // Goes through every property bracket. Half of 1041800 is 520900, above the bankruptcy cap, so
    // that one sentence names both the half and the 300000 actually due, while the ordinary halved
    // fee stays at 520900.
    QTest::newRow("property: 2亿, the bankruptcy fee capped")
        << FeeKind::Property << forward << "200000000"
        << QStringLiteral("不超过1万元 50元；\n"
                          "1万至10万元部分 90000×2.5% = 2250元；\n"
                          "10万至20万元部分 100000×2% = 2000元；\n"
                          "20万至50万元部分 300000×1.5% = 4500元；\n"
                          "50万至100万元部分 500000×1% = 5000元；\n"
                          "100万至200万元部分 1000000×0.9% = 9000元；\n"
                          "200万至500万元部分 3000000×0.8% = 24000元；\n"
                          "500万至1000万元部分 5000000×0.7% = 35000元；\n"
                          "1000万至2000万元部分 10000000×0.6% = 60000元；\n"
                          "2000万至2亿元部分 180000000×0.5% = 900000元；\n"
                          "合计 1041800元。")
               + halved("520900")
               + derived("约347266.67", "为 520900元，但最高不超过30万元，交纳 300000元");
    QTest::newRow("divorce: marker")
        << FeeKind::Divorce << reverse << "100"
        << QStringLiteral("“<200000”表示财产总额可以是不超过20万元的任一数额："
                          "不另行交纳，只交每件 100元。");
    // This reverse result is not rounded to the yuan: 0.001 ÷ 0.5% = 0.2, which added to 200000
    // gives 200000.2.
    QTest::newRow("divorce: reverse, not rounded")
        << FeeKind::Divorce << reverse << "100.001"
        << QStringLiteral("案件受理费 100.001元中超过每件 100元的部分，是财产总额超过20万元部分的0.5%："
                          "(100.001 − 100) ÷ 0.5% + 200000 = 200000.2元（不取整）。");

    QTest::newRow("enforcement: 10100, not halved")
        << FeeKind::Enforcement << forward << "10100"
        << QStringLiteral("不超过1万元 50元；\n"
                          "1万至10100元部分 100×1.5% = 1.5元；\n"
                          "合计 51.5元；\n"
                          "本页按速算公式取整（恰为半数时取双数），得 52元。");
    QTest::newRow("enforcement: 1亿, every bracket")
        << FeeKind::Enforcement << forward << "100000000"
        << QStringLiteral("不超过1万元 50元；\n"
                          "1万至50万元部分 490000×1.5% = 7350元；\n"
                          "50万至500万元部分 4500000×1% = 45000元；\n"
                          "500万至1000万元部分 5000000×0.5% = 25000元；\n"
                          "1000万至1亿元部分 90000000×0.1% = 90000元；\n"
                          "合计 167400元。");
    QTest::newRow("enforcement: marker")
        << FeeKind::Enforcement << reverse << "50"
        << QStringLiteral("“<10000”表示执行标的可以是不超过1万元的任一数额：每件交纳 50元。");
    // 7400 is the fee for exactly 500000, that is 50 + 490000 × 1.5%. The one yuan above it,
    // divided by 1%, is 100 yuan over that bound.
    QTest::newRow("enforcement: reverse 7401")
        << FeeKind::Enforcement << reverse << "7401"
        << QStringLiteral("执行费 7401元在超过7400元至52400元一档，执行标的超过50万元至500万元："
                          "按 (7401 − 7400) ÷ 1% 取整，加 500000，得 500100元。");

    // The total before the cap, 30 + 990 + 4000 = 5020, is still shown, and the cap follows as a
    // step of its own.
    QTest::newRow("preservation: the cap applies")
        << FeeKind::Preservation << forward << "900000"
        << QStringLiteral("不超过1000元 30元；\n"
                          "1000至10万元部分 99000×1% = 990元；\n"
                          "10万至90万元部分 800000×0.5% = 4000元；\n"
                          "合计 5020元；\n"
                          "但最多不超过5000元，交纳 5000元。");
    // From 896000 on the fee no longer tells amounts apart: 1020 + 796000 × 0.5% is exactly 5000.
    // The field therefore gets a marker and not a number.
    QTest::newRow("preservation: the cap marker")
        << FeeKind::Preservation << reverse << "5000"
        << QStringLiteral("“>896000”表示保全费已达最高 5000元："
                          "财产数额达到896000元即达最高额，再多也只交 5000元。");
    // Above the cap the formula simply runs on: 4980 × 200 = 996000, plus 100000. The last line
    // warns that no such fee is charged.
    QTest::newRow("preservation: reverse above the cap")
        << FeeKind::Preservation << reverse << "6000"
        << QStringLiteral("保全费 6000元在超过1020元一档，财产数额超过10万元："
                          "按 (6000 − 1020) × 200 取整，加 100000，得 1096000元。\n"
                          "保全费最多不超过 5000元，这一数额不会出现；本页照公式反算，不设上限。");
    QTest::newRow("preservation: minimum marker, for a fee no schedule charges")
        << FeeKind::Preservation << reverse << "0"
        << QStringLiteral("“<1000”表示财产数额可以是不超过1000元的任一数额：每件交纳 30元。\n"
                          "保全费最少为 30元，这一数额不会出现。");

    // Fifteen significant digits, eleven of them places: compared with the
    // bounds of 万 and 亿 in the text, where a naive alignment overflows.
    QTest::newRow("preservation: an amount with eleven places")
        << FeeKind::Preservation << forward << "1234.56789012345"
        << QStringLiteral("不超过1000元 30元；\n"
                          "1000至1234.56789012345元部分 234.56789012345×1% = 2.3456789012345元；\n"
                          "合计 32.3456789012345元；\n"
                          "本页按速算公式取整（恰为半数时取双数），得 32元。");
    QTest::newRow("out of range: 1e400") << FeeKind::Property << forward << "1e400" << QString();
    QTest::newRow("out of range: 10^15 yuan, no longer shown to the yuan")
        << FeeKind::Enforcement << forward << "1e15" << QString();
    // The fee itself can be shown, but the amount cannot: dividing about 10^13 by 0.5% gives about
    // 2 × 10^15, past the limit of 10^15. The explanation is then empty.
    QTest::newRow("out of range: a fee whose amount is too large")
        << FeeKind::Divorce << reverse << "1e13" << QString();
}

void BreakdownTest::explanation()
{
    QFETCH(FeeKind, kind);
    QFETCH(Direction, direction);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    // The whole text is compared, line breaks and order included, so a change of wording in the
    // library needs the same change in these rows.
    QCOMPARE(explanationOf(kind, direction, typed), expected);
}

void BreakdownTest::derivedFeesFromTheRegulationsFigure_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("written"); // the fee the page writes, rounded to the yuan
    QTest::addColumn<QString>("half");    // the regulation's figure halved
    QTest::addColumn<QString>("third");   // a 支付令 application's fee

    // Worked from 第十三条（一）: 50 for the first 1万, 2.5% of the part above.
    QTest::newRow("10020: 50.5, written 50") << "10020" << "50" << "25.25" << "约16.83";
    // The fee of 52.5 divides evenly by three, so 17.5 stands without "约". Reckoned from the
    // written 52, the half would wrongly be 26.
    QTest::newRow("10100: 52.5, written 52") << "10100" << "52" << "26.25" << "17.5";
    // Here the page rounds up and not down: 50 + 21 × 2.5% = 50.525 is written as 51, from which
    // the half would come out as 25.5 and not 25.2625.
    QTest::newRow("10021: 50.525, written 51") << "10021" << "51" << "25.2625" << "约16.84";
    QTest::newRow("10020.5: 50.5125, written 51") << "10020.5" << "51" << "25.25625" << "约16.84";
}

// The fees the explanation reckons from the same amount come from the fee
// the court charges, not from the one the field rounded.
void BreakdownTest::derivedFeesFromTheRegulationsFigure()
{
    QFETCH(QString, amount);
    QFETCH(QString, written);
    QFETCH(QString, half);
    QFETCH(QString, third);
    const fees::FieldTexts shown = calculateTyped(FeeKind::Property, Direction::Forward, amount);
    QCOMPARE(QString::fromStdString(shown.fee), written);
    const QString explanation = QString::fromStdString(shown.feeExplanation);
    // Each fragment includes the "元" after the figure, and mostly the words that follow, so a
    // longer or shorter number cannot pass as a match. The first and the last differ in their
    // endings, which tells the mediation sentence from the bankruptcy one.
    for (const QString &part : {QStringLiteral("减半交纳 %1元。").arg(half),
                                QStringLiteral("按其数额减半交纳 %1元（第十八条）").arg(half),
                                QStringLiteral("比照本标准的1/3交纳 %1元").arg(third),
                                QStringLiteral("按本标准减半交纳 %1元（第十四条（六））").arg(half)})
        QVERIFY2(explanation.contains(part), qPrintable(part + QLatin1Char('\n') + explanation));
}

void BreakdownTest::warnings_data()
{
    QTest::addColumn<FeeKind>("kind");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");

    const auto reverse = Direction::Reverse;
    // The mark %1 takes the subject of the sentence: "这一数额" for a fee that is merely too low, "负数"
    // for one below zero. A blank field counts as 0 and so falls under the former.
    const QString property = QStringLiteral("案件受理费最少为 50元，%1不会出现。");
    const QString divorce = QStringLiteral("案件受理费最少为 100元（本页每件按 100元计；各地每件50元至300元），%1不会出现。");
    const QString enforcement = QStringLiteral("执行费最少为 50元，%1不会出现。");
    const QString preservation = QStringLiteral("保全费最少为 30元，%1不会出现。");
    const QString thisFee = QStringLiteral("这一数额");
    const QString negative = QStringLiteral("负数");
    // The amount a property fee of 50 or less is reversed to stands for every
    // amount up to 1万: said with the result, as a marker's meaning is.
    const QString upTo = QStringLiteral("案件受理费不超过50元的，标的可以是不超过1万元的任一数额；本页写入 10000。");

    // Two sentences joined by one blank. The test splits them again at exactly that blank, so the
    // separator must stay a single space after "。".
    QTest::newRow("property: 30, below the least") << FeeKind::Property << reverse << "30" << property.arg(thisFee) + ' ' + upTo;
    QTest::newRow("property: blank") << FeeKind::Property << reverse << "" << property.arg(thisFee) + ' ' + upTo;
    QTest::newRow("property: negative") << FeeKind::Property << reverse << "-5000" << property.arg(negative) + ' ' + upTo;
    // 50 is a fee that is really charged, so the complaint disappears, but the note on what the
    // written 10000 stands for remains.
    QTest::newRow("property: 50, the least") << FeeKind::Property << reverse << "50" << upTo;
    // The threshold is the page's 100 and not the regulation's lowest 50, hence the longer
    // sentence that names both.
    QTest::newRow("divorce: 50, below the page's") << FeeKind::Divorce << reverse << "50" << divorce.arg(thisFee);
    QTest::newRow("divorce: blank") << FeeKind::Divorce << reverse << "" << divorce.arg(thisFee);
    QTest::newRow("divorce: negative") << FeeKind::Divorce << reverse << "-5000" << divorce.arg(negative);
    QTest::newRow("enforcement: 30, below the least") << FeeKind::Enforcement << reverse << "30" << enforcement.arg(thisFee);
    QTest::newRow("enforcement: blank") << FeeKind::Enforcement << reverse << "" << enforcement.arg(thisFee);
    QTest::newRow("enforcement: negative") << FeeKind::Enforcement << reverse << "-5000" << enforcement.arg(negative);
    QTest::newRow("preservation: 20, below the least") << FeeKind::Preservation << reverse << "20" << preservation.arg(thisFee);
    QTest::newRow("preservation: blank") << FeeKind::Preservation << reverse << "" << preservation.arg(thisFee);
    QTest::newRow("preservation: negative") << FeeKind::Preservation << reverse << "-5000" << preservation.arg(negative);
    QTest::newRow("preservation: above the cap")
        << FeeKind::Preservation << reverse << "6000"
        << QStringLiteral("保全费最多不超过 5000元，这一数额不会出现；本页照公式反算，不设上限。");
    QTest::newRow("property: 3300, charged") << FeeKind::Property << reverse << "3300" << QString();
    // No warning here, unlike property at 50: the enforcement page writes the marker <10000, which
    // already shows that a range is meant.
    QTest::newRow("enforcement: 50, the least") << FeeKind::Enforcement << reverse << "50" << QString();

    const QString negativeAmount = QStringLiteral("标的为负数，没有这样的标的；本页照公式计算，得出的是最低一档的费用 %1元。");
    const auto forward = Direction::Forward;
    // A negative amount falls into the lowest tier, so the fee named is the fixed fee of each
    // schedule: 50, 100, 50 and 30.
    QTest::newRow("property: negative amount") << FeeKind::Property << forward << "-150000" << negativeAmount.arg(50);
    QTest::newRow("divorce: negative amount") << FeeKind::Divorce << forward << "-150000" << negativeAmount.arg(100);
    QTest::newRow("enforcement: negative amount") << FeeKind::Enforcement << forward << "-150000" << negativeAmount.arg(50);
    QTest::newRow("preservation: negative amount") << FeeKind::Preservation << forward << "-150000" << negativeAmount.arg(30);
    QTest::newRow("property: 150000") << FeeKind::Property << forward << "150000" << QString();
}

// What a calculation must say with its result, not only on asking: the
// warning is said, and the explanation read or copied holds each sentence
// of it.
void BreakdownTest::warnings()
{
    QFETCH(FeeKind, kind);
    QFETCH(Direction, direction);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    const fees::FieldTexts shown = calculateTyped(kind, direction, typed);
    // The warning itself must match word for word, and an empty expectation proves that an
    // ordinary calculation raises none.
    QCOMPARE(QString::fromStdString(shown.warning), warning);
    const QString explanation = QString::fromStdString(
        direction == Direction::Forward ? shown.feeExplanation : shown.amountExplanation);
    // The lookbehind leaves "。" with its sentence and ignores the other blanks, such as the one
    // before "50元". Sentences are looked up one at a time because the explanation may order them
    // differently: for a property fee of 20 it puts the range first and the least fee last. An
    // empty warning yields no sentences, so the loop checks nothing.
    static const QRegularExpression betweenSentences(QStringLiteral("(?<=。) "));
    for (const QString &sentence : warning.split(betweenSentences, Qt::SkipEmptyParts))
        QVERIFY2(explanation.contains(sentence), qPrintable(sentence + QLatin1Char('\n') + explanation));
}

void BreakdownTest::derivedFeesAtEveryEdge_data()
{
    QTest::addColumn<qlonglong>("amount");
    const RegulationSchedule &property = regulationSchedules().front();
    // The test reckons with the front schedule and expects sentences that belong to property
    // alone. If the table were reordered, this stops the slot before any row is added.
    QCOMPARE(property.kind, FeeKind::Property);
    QTest::newRow("nothing") << 0LL;
    for (const RegulationBracket &bracket : property.brackets) {
        QTest::addRow("at %lld", bracket.above) << qlonglong(bracket.above);
        // One yuan over a bound makes the finest fee a whole amount can have: 10001 costs 50.025,
        // a figure in tenths of a fen.
        QTest::addRow("a yuan above %lld", bracket.above) << qlonglong(bracket.above + 1);
        QTest::addRow("a third above %lld", bracket.above) << qlonglong(bracket.above + 100);
    }
    // Half the fee reaches the bankruptcy cap of 300000 at 111640000.
    QTest::newRow("half exactly at the cap") << 111640000LL;
    // The fee is 600000.005, which the page writes as 600000. The capped wording is still due,
    // because the unrounded figure is over the limit; a library that used the written fee would
    // miss it.
    QTest::newRow("half a yuan below rounding over the cap") << 111640001LL;
    // 200 yuan more at 0.5% make a fee of 600001, so the half is 300000.5.
    QTest::newRow("half half a yuan over the cap") << 111640200LL;
    QTest::newRow("half far over the cap") << 10000000000LL;
}

// A 支付令 application pays a third of the regulation's fee, to the fen and
// marked "约" where not exact; a bankruptcy case half of it, at most 300000
// yuan: reckoned here from the regulation's own sum, not from the fee the
// page rounded to the yuan.
void BreakdownTest::derivedFeesAtEveryEdge()
{
    QFETCH(qlonglong, amount);
    const std::u16string typed = QString::number(amount).toStdU16String();
    const fees::FieldTexts shown = fees::calculate(FeeKind::Property, Direction::Forward, typed, u"");
    const QString explanation = QString::fromStdString(shown.feeExplanation);
    const ExactDecimal due = cumulativeFee(regulationSchedules().front(), ExactDecimal::whole(amount));

    // A whole amount at rates in tenths of a percent: the sum in tenths of a fen.
    const qlonglong tenthsOfFen = (due * ExactDecimal::whole(1000)).wholePart();
    // Proves that wholePart() dropped nothing. If a rate ever needed a finer unit, the integer
    // steps below would quietly reckon with a truncated fee.
    QCOMPARE(ExactDecimal::whole(tenthsOfFen), due * ExactDecimal::whole(1000));
    // A third of the fee in fen is tenthsOfFen ÷ 30; adding half the divisor and doubling both
    // sides keeps this in integers. For 10001 the fee is 50025 tenths, and (100050 + 30) ÷ 60 =
    // 1668, so 16.675 becomes 16.68.
    const qlonglong fen = (2 * tenthsOfFen + 30) / 60; // half a fen up
    // The remainder is padded to two digits, so 5 fen read .05 and not .5. Trailing zeros then go,
    // and the point after them: 17.50 becomes 17.5 and 1100.00 becomes 1100. The point stops the
    // loop before it can reach the zeros of the whole yuan.
    QString third = QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
    while (third.endsWith(QLatin1Char('0')))
        third.chop(1);
    if (third.endsWith(QLatin1Char('.')))
        third.chop(1);
    // The third is a whole number of fen exactly when the tenths divide by 30: 52500 does and
    // gives a plain 17.5, while 50000 leaves 20 and gives 约16.67.
    const QString thirdLine = QStringLiteral("比照本标准的1/3交纳 %1%2元（第十四条（三））")
                                  .arg(tenthsOfFen % 30 == 0 ? QString() : QStringLiteral("约"), third);
    QVERIFY2(explanation.contains(thirdLine), qPrintable(thirdLine + "\n" + explanation));

    const QString half = QString::fromStdString(due.half().text());
    // The comparison is strict. At exactly 600000 the half equals the cap and nothing is cut, so
    // the plain wording with 300000 is expected.
    const QString bankruptcyLine =
        due > ExactDecimal::whole(600000)
            ? QStringLiteral("按本标准减半为 %1元，但最高不超过30万元，交纳 300000元").arg(half)
            : QStringLiteral("按本标准减半交纳 %1元（").arg(half);
    QVERIFY2(explanation.contains(bankruptcyLine), qPrintable(bankruptcyLine + "\n" + explanation));
    // The cap belongs to bankruptcy cases alone; the fee halved for mediation or withdrawal is
    // named in full however large it is.
    QVERIFY2(explanation.contains(QStringLiteral("减半交纳 %1元。").arg(half)), qPrintable(explanation));
    QVERIFY(explanation.endsWith(QStringLiteral("依本标准交纳（第十七条）。")));
}

void BreakdownTest::unreadTextIsNamed_data()
{
    QTest::addColumn<FeeKind>("kind");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the field's text after the click
    QTest::addColumn<QString>("note");  // its explanation

    const auto forward = Direction::Forward;
    const auto reverse = Direction::Reverse;
    const QString comma = QStringLiteral("未计入：数字中不能有逗号或“万”。");
    const QString other = QStringLiteral("未计入：只计开头的数字。");
    // One MiB of blanks, used to show that a field is still read and quoted properly when very
    // long text has been pasted into it.
    const QString megabyte(1 << 20, QLatin1Char(' '));

    QTest::newRow("property: comma")
        << FeeKind::Property << forward << "1,500,000" << "1"
        << QStringLiteral("读入 1；“,500,000” ") + comma;
    QTest::newRow("divorce: 万") << FeeKind::Divorce << forward << "150万" << "150"
                                 << QStringLiteral("读入 150；“万” ") + comma;
    // The number is 150 and not 1.5 million: a unit after it is reported and never applied. The
    // quote leaves out the blanks around 万元.
    QTest::newRow("enforcement: 万元 would have multiplied")
        << FeeKind::Enforcement << forward << "150 万元 " << "150"
        << QStringLiteral("读入 150；“万元” ") + comma;
    // Full-width digits are read as digits and written back in ASCII, but a full-width comma ends
    // the number just as a plain one does.
    QTest::newRow("preservation: full-width comma")
        << FeeKind::Preservation << reverse << "１２，５" << "12"
        << QStringLiteral("读入 12；“，５” ") + comma;
    // 元 is the unit the fields are already in, so leaving it out loses nothing and the note stays
    // empty. With more text after it, as in 元整 below, the remainder is named.
    QTest::newRow("preservation: 元 says nothing")
        << FeeKind::Preservation << forward << "150000元" << "150000" << "";
    QTest::newRow("property: blanks and 元 say nothing")
        << FeeKind::Property << reverse << " 3300 元\t" << "3300" << "";
    QTest::newRow("property: more than 元") << FeeKind::Property << reverse << "3300元整"
                                            << "3300" << QStringLiteral("读入 3300；“元整” ") + other;
    QTest::newRow("divorce: 1.2.3") << FeeKind::Divorce << reverse << "1.2.3" << "1.2"
                                    << QStringLiteral("读入 1.2；“.3” ") + other;
    QTest::newRow("enforcement: 12abc") << FeeKind::Enforcement << reverse << "12abc" << "12"
                                        << QStringLiteral("读入 12；“abc” ") + other;
    QTest::newRow("enforcement: exponent mark without digits")
        << FeeKind::Enforcement << forward << "12e" << "12" << QStringLiteral("读入 12；“e” ") + other;
    QTest::newRow("preservation: leading junk reads as 0")
        << FeeKind::Preservation << reverse << "约5000" << "0"
        << QStringLiteral("读入 0；“约5000” 未计入：开头不是数字。");
    QTest::newRow("divorce: leading comma") << FeeKind::Divorce << forward << " ,5" << "0"
                                            << QStringLiteral("读入 0；“,5” 未计入：开头不是数字。");
    // Reverse calculations write texts such as <10000 into the amount field, and a user may then
    // calculate forward with them. They are read as 0, and the note says why instead of calling
    // them junk.
    const QString marker = QStringLiteral("未计入：这是“反算标的”得出的范围，不是金额，按 0 计。");
    QTest::newRow("preservation: the cap's marker computed with")
        << FeeKind::Preservation << forward << ">896000" << "0"
        << QStringLiteral("读入 0；“>896000” ") + marker;
    QTest::newRow("preservation: the minimum's marker, blanks around")
        << FeeKind::Preservation << forward << " <1000\t" << "0"
        << QStringLiteral("读入 0；“<1000” ") + marker;
    QTest::newRow("divorce: its marker") << FeeKind::Divorce << forward << "<200000" << "0"
                                         << QStringLiteral("读入 0；“<200000” ") + marker;
    // The property page writes the number 10000 and no marker, yet a marker from the enforcement
    // page is recognised here too, so recognition does not depend on the kind.
    QTest::newRow("property: another page's marker")
        << FeeKind::Property << forward << "<10000" << "0"
        << QStringLiteral("读入 0；“<10000” ") + marker;
    QTest::newRow("enforcement: a marker typed as a fee")
        << FeeKind::Enforcement << reverse << "<10000" << "0"
        << QStringLiteral("读入 0；“<10000” ") + marker;
    QTest::newRow("preservation: more than a marker is no marker")
        << FeeKind::Preservation << forward << ">896000元" << "0"
        << QStringLiteral("读入 0；“>896000元” 未计入：开头不是数字。");
    // A sign and a number are not enough: the text must be one of the markers the pages write, and
    // >1000 is not.
    QTest::newRow("preservation: a bound that is no marker")
        << FeeKind::Preservation << forward << ">1000" << "0"
        << QStringLiteral("读入 0；“>1000” 未计入：开头不是数字。");
    QTest::newRow("property: junk at 1 MiB, quoted by its start")
        << FeeKind::Property << forward << "150000" + megabyte + "x" + QString(1 << 20, 'y') << "150000"
        << QStringLiteral("读入 150000；“xyyyyyyyyyyyyyyyyyyy…” ") + other;
    // The leading zeros vanish when the field is rewritten, and the comma still ends the number,
    // so what was read is 7 and not 7401.
    QTest::newRow("enforcement: comma after a megabyte of zeros")
        << FeeKind::Enforcement << reverse << QString(1 << 20, '0') + "7,401" << "7"
        << QStringLiteral("读入 7；“,401” ") + comma;
    // The quote becomes part of a sentence on the page, so characters that could disturb it are
    // replaced: the control and the direction character by U+FFFD, the tab and the line break by a
    // blank.
    QTest::newRow("property: control, direction and blank characters in the quote")
        << FeeKind::Property << forward << QStringLiteral("12\u0001a\u202Eb\tc\nd")
        << "12" << QStringLiteral("读入 12；“\uFFFDa\uFFFDb c d” ") + other;
    QTest::newRow("property: out of range, no breakdown, still named")
        << FeeKind::Property << forward << "1e400abc" << QString::fromUtf8(fees::outOfRangeText.data())
        << QStringLiteral("读入的数值超出范围；“abc” ") + other;
    // The computed amount is beyond what can be explained, but the typed fee is still shown in
    // full digits, and the unread text is still named.
    QTest::newRow("divorce: a fee whose amount is too large to explain")
        << FeeKind::Divorce << reverse << "1e13元整" << "10000000000000"
        << QStringLiteral("读入 10000000000000；“元整” ") + other;
}

// A field whose text was not read whole says what was read and what was
// left; the field is rewritten with what was read, as ever.
void BreakdownTest::unreadTextIsNamed()
{
    QFETCH(FeeKind, kind);
    QFETCH(Direction, direction);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, note);

    const bool forward = direction == Direction::Forward;
    const fees::FieldTexts after = calculateTyped(kind, direction, typed);
    // Both checks look at the field that was typed into, the one explanationOf expects to have no
    // explanation when its text was read whole.
    QCOMPARE(QString::fromStdString(forward ? after.amount : after.fee), shown);
    QCOMPARE(QString::fromStdString(forward ? after.amountExplanation : after.feeExplanation), note);
}

void BreakdownTest::warningOfAFeeNeverCharged_data()
{
    QTest::addColumn<FeeKind>("kind");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("warned");

    const auto forward = Direction::Forward;
    const auto reverse = Direction::Reverse;
    QTest::newRow("preservation fee above the cap") << FeeKind::Preservation << reverse << "6000" << true;
    QTest::newRow("preservation fee a fen above the cap")
        << FeeKind::Preservation << reverse << "5000.01" << true;
    // The amount for this fee is too large to explain, yet the warning must still be given. It
    // shows that the warning does not depend on an explanation being there.
    QTest::newRow("preservation fee too large to show an amount")
        << FeeKind::Preservation << reverse << "1e20" << true;
    QTest::newRow("preservation fee at the cap") << FeeKind::Preservation << reverse << "5000" << false;
    // The same 6000 as an amount is quite ordinary; the cap concerns fees, so the direction
    // decides.
    QTest::newRow("preservation amount of 6000") << FeeKind::Preservation << forward << "6000" << false;
    QTest::newRow("property fee of 6000") << FeeKind::Property << reverse << "6000" << false;
}

// The warning stands apart from the explanation, so that a page can say it
// with the result; the amount's explanation still ends with it.
void BreakdownTest::warningOfAFeeNeverCharged()
{
    QFETCH(FeeKind, kind);
    QFETCH(Direction, direction);
    QFETCH(QString, typed);
    QFETCH(bool, warned);

    const fees::FieldTexts shown = calculateTyped(kind, direction, typed);
    QCOMPARE(!shown.warning.empty(), warned);
    if (warned) {
        QCOMPARE(QString::fromStdString(shown.warning),
                 QStringLiteral("保全费最多不超过 5000元，这一数额不会出现；本页照公式反算，不设上限。"));
    }
    // The explanation may be empty, as for 1e20, and then there is nothing for the warning to end.
    if (warned && !shown.amountExplanation.empty())
        QVERIFY(shown.amountExplanation.ends_with("\n" + shown.warning));
}

void BreakdownTest::shownDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown"); // empty: none

    QTest::newRow("whole") << 150000.0 << "150000";
    QTest::newRow("fen") << 150000.37 << "150000.37";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("15 significant digits") << 123456.789012345 << "123456.789012345";
    // The binary sum lies slightly off 10000.3; at fifteen significant digits the difference
    // disappears.
    QTest::newRow("rounded to 15 digits") << 0.1 + 10000.2 << "10000.3";
    QTest::newRow("largest shown to the yuan") << 999999999999999.0 << "999999999999999";
    QTest::newRow("10^15") << 1e15 << "";
    // Zero has a shown decimal, but a value between 0 and 1 has none, so callers must check the
    // optional before they use it.
    QTest::newRow("below 1") << 0.5 << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
}

void BreakdownTest::shownDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, shown);

    const auto exact = ExactDecimal::fromShown(value);
    // An empty string stands for no value at all. It cannot be confused with zero, whose text is
    // "0".
    QCOMPARE(exact ? QString::fromStdString(exact->text()) : QString(), shown);
}

// Results beyond 64 bits are marked, not wrapped, and comparisons hold for
// values whose places differ widely (run under UBSan in the sanitized suite).
void BreakdownTest::arithmeticNeverWraps()
{
    // Just under the largest signed 64-bit integer, about 9.22 × 10^18, so that one addition or
    // doubling passes it.
    const ExactDecimal big = ExactDecimal::whole(9'000'000'000'000'000'000);
    QVERIFY(!(big + big).isExact());
    QVERIFY(!(big * ExactDecimal::whole(2)).isExact());
    QVERIFY(!(ExactDecimal::whole(-9'000'000'000'000'000'000) - big).isExact());
    // The mark must carry over to later results: otherwise a long sum could overflow midway and
    // come out looking exact.
    QVERIFY(!((big + big) + ExactDecimal::whole(1)).isExact()); // and it stays so
    // Large operands alone do not cost exactness; the result here is 0, which fits.
    QVERIFY((big - big).isExact());

    // Eleven decimal places. To compare it with 100000000 by scaling both to the same places would
    // need 10^8 × 10^11 = 10^19, more than 64 signed bits hold.
    const ExactDecimal manyPlaces = ExactDecimal::fromShown(1234.56789012345).value();
    QVERIFY(manyPlaces < ExactDecimal::whole(100'000'000));
    QVERIFY(manyPlaces > ExactDecimal::whole(1234));
    // The places differ by one, and so do the digits: 1234.56789012345 is the smaller, though its
    // digits without the point form the larger integer.
    QVERIFY(manyPlaces < ExactDecimal::fromShown(1234.5678901235).value());
    // Below zero the order turns round, and the places must still be brought level: the bare
    // digits −15 and −125 would give the opposite answer.
    QVERIFY(ExactDecimal::fromShown(-1.5).value() < ExactDecimal::fromShown(-1.25).value());
    QCOMPARE(QString::fromStdString(ExactDecimal::whole(2251).half().text()), "1125.5");
}

// The tests need no application object, so this main creates none. The moc file has to be included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(BreakdownTest)
#include "tst_breakdown.moc"
