// Application fee for enforcement: each bracket's fee is its base fee plus
// the rate times the part of the amount above the bracket's lower bound.
#include "number_text.h"
#include "schedules.h"

#include <array>

namespace fees {

namespace {

struct Bracket
{
    double amountAbove; // the bracket holds amounts above this, up to the next bracket's
    double baseFee;     // the fee at amountAbove, the reverse bracket's lower bound
    double rate;
};

constexpr double minimumFee = 50;
constexpr double minimumFeeUpTo = 10000;

constexpr std::array<Bracket, 4> brackets{{
    {10000, 50, 0.015},
    {500000, 7400, 0.01},
    {5000000, 52400, 0.005},
    {10000000, 77400, 0.001},
}};

// The minimum fee comes from any amount up to the first bracket's bound.
constexpr Marker upToMinimumFeeBound = markers::enforcementUpToMinimumFee;

static_assert(brackets.front().amountAbove == minimumFeeUpTo
              && brackets.front().baseFee == minimumFee);

// Each bracket's base fee is where the bracket below it ends.
consteval bool bracketsJoin()
{
    for (std::size_t i = 1; i < brackets.size(); ++i) {
        const Bracket &below = brackets[i - 1];
        const Bracket &bracket = brackets[i];
        if (below.baseFee + (bracket.amountAbove - below.amountAbove) * below.rate != bracket.baseFee)
            return false;
    }
    return true;
}
static_assert(bracketsJoin());

constexpr std::array<ShareBracket, brackets.size()> shareBrackets = shareBracketsOf(brackets);
static_assert(ratesAreWholePerMille(brackets));

std::optional<ExactDecimal> baseFee(std::size_t index)
{
    if (index >= brackets.size())
        return std::nullopt;
    return ExactDecimal::whole(static_cast<long long>(brackets[index].baseFee));
}

} // namespace

FieldValue enforcementFee(double amount)
{
    if (amount <= minimumFeeUpTo)
        return minimumFee;
    for (auto bracket = brackets.rbegin(); bracket != brackets.rend(); ++bracket) {
        if (amount > bracket->amountAbove) {
            const double share = (amount - bracket->amountAbove) * bracket->rate;
            return roundHalfEven(share) + bracket->baseFee;
        }
    }
    return minimumFee; // not reached: the first bracket starts at minimumFeeUpTo
}

FieldValue enforcementAmount(double fee)
{
    if (fee <= minimumFee)
        return upToMinimumFeeBound;
    for (auto bracket = brackets.rbegin(); bracket != brackets.rend(); ++bracket) {
        if (fee > bracket->baseFee) {
            // Divided by the rate itself: a multiplication by its reciprocal
            // can land on the other side of a rounding halfway point.
            return roundHalfEven((fee - bracket->baseFee) / bracket->rate) + bracket->amountAbove;
        }
    }
    return upToMinimumFeeBound; // not reached: the first bracket starts at minimumFee
}

} // namespace fees

namespace fees {

std::optional<FeeBreakdown> enforcementBreakdown(double amount)
{
    if (!explainable(amount))
        return std::nullopt;
    FeeBreakdown breakdown = fixedFeeBreakdown(static_cast<long long>(minimumFeeUpTo),
                                               static_cast<long long>(minimumFee));
    if (amount <= minimumFeeUpTo)
        return breakdown;

    const ExactDecimal exact = ExactDecimal::fromShown(amount).value_or(ExactDecimal());
    addShareSteps(breakdown, exact, shareBrackets);
    for (std::size_t i = brackets.size(); i-- > 0;) {
        if (exact > *boundOf(shareBrackets, i)) {
            breakdown.quickForm = *baseFee(i)
                                  + (exact - *boundOf(shareBrackets, i))
                                        * ExactDecimal::perMille(shareBrackets[i].perMille);
            break;
        }
    }
    return breakdown;
}

std::string enforcementAmountExplanation(double fee, const std::string &amountShown)
{
    if (fee <= minimumFee) {
        return "“" + amountShown + "”表示执行标的可以是不超过1万元的任一数额：每件交纳 "
               + displayField(minimumFee) + "元。";
    }
    for (std::size_t i = brackets.size(); i-- > 0;) {
        if (fee > brackets[i].baseFee) {
            return "执行费 " + displayField(fee) + "元在" + bracketText(*baseFee(i), baseFee(i + 1))
                   + "一档，执行标的" + bracketText(*boundOf(shareBrackets, i), boundOf(shareBrackets, i + 1)) + "：按 "
                   + differenceText(fee, static_cast<long long>(brackets[i].baseFee)) + " ÷ "
                   + rateText(shareBrackets[i].perMille) + " 取整，加 "
                   + displayField(brackets[i].amountAbove) + "，得 " + amountShown + "元。";
        }
    }
    return {}; // not reached: the first bracket starts at minimumFee
}

} // namespace fees
