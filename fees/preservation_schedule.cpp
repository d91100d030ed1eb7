// Application fee for preservation measures: two brackets and a cap on the
// whole fee. The steps run in the order the regulation lists them, each as a
// test of its own, so a later step may replace what an earlier one gave.
#include "number_text.h"
#include "schedules.h"

#include <array>

namespace fees {

namespace {

constexpr double minimumFee = 30;
constexpr double minimumFeeUpTo = 1000;

constexpr double firstRate = 0.01;
constexpr double firstMultiplier = 100; // the reverse of firstRate
constexpr double secondAbove = 100000;
constexpr double secondBaseFee = 1020;
constexpr double secondRate = 0.005;
constexpr double secondMultiplier = 200; // the reverse of secondRate

constexpr double feeCap = 5000; // reached from 896000 up
constexpr double feeCapFrom = 896000;

// The minimum fee comes from any amount up to its bound; the cap from any
// amount from feeCapFrom up.
constexpr Marker upToMinimumFeeBound = markers::preservationUpToMinimumFee;
constexpr Marker fromFeeCapBound = markers::preservationFromFeeCap;

// The second bracket starts where the first ends, and the cap is where the
// second reaches it.
static_assert(minimumFee + (secondAbove - minimumFeeUpTo) * firstRate == secondBaseFee);
static_assert(secondBaseFee + (feeCapFrom - secondAbove) * secondRate == feeCap);
static_assert(firstRate * firstMultiplier == 1 && secondRate * secondMultiplier == 1);

constexpr std::array<ShareBracket, 2> shareBrackets{{
    {static_cast<long long>(minimumFeeUpTo), perMilleOf(firstRate)},
    {static_cast<long long>(secondAbove), perMilleOf(secondRate)},
}};
static_assert(double(shareBrackets[0].perMille) / 1000 == firstRate
              && double(shareBrackets[1].perMille) / 1000 == secondRate);

ExactDecimal whole(double number)
{
    return ExactDecimal::whole(static_cast<long long>(number));
}

} // namespace

FieldValue preservationFee(double amount)
{
    double fee = 0;
    if (amount <= minimumFeeUpTo)
        fee = minimumFee;
    if (amount > minimumFeeUpTo && amount <= secondAbove)
        fee = roundHalfEven((amount - minimumFeeUpTo) * firstRate) + minimumFee;
    if (amount > secondAbove)
        fee = roundHalfEven((amount - secondAbove) * secondRate) + secondBaseFee;
    if (fee > feeCap)
        fee = feeCap;
    return fee;
}

FieldValue preservationAmount(double fee)
{
    FieldValue amount = 0.0;
    if (fee <= minimumFee)
        amount = upToMinimumFeeBound;
    if (fee > minimumFee && fee <= secondBaseFee)
        amount = roundHalfEven((fee - minimumFee) * firstMultiplier) + minimumFeeUpTo;
    if (fee > secondBaseFee)
        amount = roundHalfEven((fee - secondBaseFee) * secondMultiplier) + secondAbove;
    if (fee == feeCap)
        amount = fromFeeCapBound;
    // No cap here: a fee above it gives the amount the uncapped bracket needs.
    return amount;
}

} // namespace fees

namespace fees {

std::optional<FeeBreakdown> preservationBreakdown(double amount)
{
    if (!explainable(amount))
        return std::nullopt;
    FeeBreakdown breakdown = fixedFeeBreakdown(static_cast<long long>(minimumFeeUpTo),
                                               static_cast<long long>(minimumFee));
    breakdown.cap = whole(feeCap);
    if (amount <= minimumFeeUpTo)
        return breakdown;

    const ExactDecimal exact = ExactDecimal::fromShown(amount).value_or(ExactDecimal());
    addShareSteps(breakdown, exact, shareBrackets);
    if (exact > whole(secondAbove)) {
        breakdown.quickForm = (exact - whole(secondAbove))
                                  * ExactDecimal::perMille(shareBrackets[1].perMille)
                              + whole(secondBaseFee);
    } else if (exact > whole(minimumFeeUpTo)) {
        breakdown.quickForm = (exact - whole(minimumFeeUpTo))
                                  * ExactDecimal::perMille(shareBrackets[0].perMille)
                              + whole(minimumFee);
    }
    return breakdown;
}

std::string preservationAmountExplanation(double fee, const std::string &amountShown)
{
    if (fee <= minimumFee) {
        return "“" + amountShown + "”表示财产数额可以是不超过1000元的任一数额：每件交纳 "
               + displayField(minimumFee) + "元。";
    }
    if (fee == feeCap) {
        return "“" + amountShown + "”表示保全费已达最高 " + displayField(feeCap)
               + "元：财产数额达到" + displayField(feeCapFrom) + "元即达最高额，再多也只交 "
               + displayField(feeCap) + "元。";
    }
    const bool first = fee <= secondBaseFee;
    const double base = first ? minimumFee : secondBaseFee;
    const double above = first ? minimumFeeUpTo : secondAbove;
    const double multiplier = first ? firstMultiplier : secondMultiplier;
    std::string text = "保全费 " + displayField(fee) + "元在"
                       + bracketText(whole(base), first ? std::optional(whole(secondBaseFee))
                                                        : std::nullopt)
                       + "一档，财产数额"
                       + bracketText(whole(above), first ? std::optional(whole(secondAbove))
                                                         : std::nullopt)
                       + "：按 " + differenceText(fee, static_cast<long long>(base)) + " × "
                       + displayField(multiplier) + " 取整，加 " + displayField(above) + "，得 "
                       + amountShown + "元。";
    if (const std::string warning = preservationFeeWarning(fee); !warning.empty())
        text += "\n" + warning;
    return text;
}

std::string preservationFeeWarning(double fee)
{
    if (!(fee > feeCap))
        return {};
    return "保全费最多不超过 " + displayField(feeCap) + "元，这一数额不会出现；本页照公式反算，不设上限。";
}

} // namespace fees
