// Acceptance fee of a property case, in the quick-calculation form: each
// bracket's fee is the whole amount times the bracket's rate, rounded, plus
// the bracket's constant. The regulation itself adds up shares of the parts
// of the amount in each bracket; the breakdown shows that form.
#include "number_text.h"
#include "schedules.h"

#include <array>

namespace fees {

namespace {

struct QuickBracket
{
    double amountAbove; // the bracket holds amounts above this, up to the next bracket's
    double feeAbove;    // the fee at amountAbove, the reverse bracket's lower bound
    double rate;
    double constant;
};

constexpr double minimumFee = 50;
constexpr double minimumFeeUpTo = 10000;
// A bankruptcy case pays half the fee on the estate, at most this (第十四条（六）).
constexpr long long bankruptcyFeeCap = 300000;

constexpr std::array<QuickBracket, 9> brackets{{
    {10000, 50, 0.025, -200},
    {100000, 2300, 0.02, 300},
    {200000, 4300, 0.015, 1300},
    {500000, 8800, 0.01, 3800},
    {1000000, 13800, 0.009, 4800},
    {2000000, 22800, 0.008, 6800},
    {5000000, 46800, 0.007, 11800},
    {10000000, 81800, 0.006, 21800},
    {20000000, 141800, 0.005, 41800},
}};

static_assert(brackets.front().amountAbove == minimumFeeUpTo
              && brackets.front().feeAbove == minimumFee);

// Each bracket starts at the fee its formula gives at its lower bound, which
// is also where the formula of the bracket below ends.
consteval bool bracketsJoin()
{
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        const QuickBracket &bracket = brackets[i];
        if (bracket.amountAbove * bracket.rate + bracket.constant != bracket.feeAbove)
            return false;
        if (i > 0) {
            const QuickBracket &below = brackets[i - 1];
            if (bracket.amountAbove * below.rate + below.constant != bracket.feeAbove)
                return false;
        }
    }
    return true;
}
static_assert(bracketsJoin());

// The regulation's own brackets, from the same bounds and rates: the part of
// the amount above each bound pays the bracket's rate.
constexpr std::array<ShareBracket, brackets.size()> shareBrackets = shareBracketsOf(brackets);
static_assert(ratesAreWholePerMille(brackets));

std::optional<ExactDecimal> feeBound(std::size_t index)
{
    if (index >= brackets.size())
        return std::nullopt;
    return ExactDecimal::whole(static_cast<long long>(brackets[index].feeAbove));
}

} // namespace

FieldValue propertyFee(double amount)
{
    if (amount <= minimumFeeUpTo)
        return minimumFee;
    for (auto bracket = brackets.rbegin(); bracket != brackets.rend(); ++bracket) {
        if (amount > bracket->amountAbove)
            return roundHalfEven(amount * bracket->rate) + bracket->constant;
    }
    return minimumFee; // not reached: the first bracket starts at minimumFeeUpTo
}

FieldValue propertyAmount(double fee)
{
    if (fee <= minimumFee)
        return minimumFeeUpTo; // this page writes the number, not a marker
    for (auto bracket = brackets.rbegin(); bracket != brackets.rend(); ++bracket) {
        if (fee > bracket->feeAbove)
            return roundHalfEven((fee - bracket->constant) / bracket->rate);
    }
    return minimumFeeUpTo; // not reached: the first bracket starts at minimumFee
}

} // namespace fees

namespace fees {

std::optional<FeeBreakdown> propertyBreakdown(double amount)
{
    if (!explainable(amount))
        return std::nullopt;
    FeeBreakdown breakdown = fixedFeeBreakdown(static_cast<long long>(minimumFeeUpTo),
                                               static_cast<long long>(minimumFee));
    breakdown.acceptanceFee = true;
    breakdown.bankruptcyCap = ExactDecimal::whole(bankruptcyFeeCap);
    if (amount <= minimumFeeUpTo)
        return breakdown;

    const ExactDecimal exact = ExactDecimal::fromShown(amount).value_or(ExactDecimal());
    addShareSteps(breakdown, exact, shareBrackets);
    for (std::size_t i = brackets.size(); i-- > 0;) {
        if (exact > ExactDecimal::whole(shareBrackets[i].above)) {
            breakdown.quickForm = exact * ExactDecimal::perMille(shareBrackets[i].perMille)
                                  + ExactDecimal::whole(static_cast<long long>(brackets[i].constant));
            break;
        }
    }
    return breakdown;
}

std::string propertyAmountExplanation(double fee, const std::string &amountShown)
{
    if (fee <= minimumFee) {
        return "案件受理费不超过50元的，标的可以是不超过1万元的任一数额；本页写入 " + amountShown
               + "。";
    }
    for (std::size_t i = brackets.size(); i-- > 0;) {
        if (fee > brackets[i].feeAbove) {
            return "案件受理费 " + displayField(fee) + "元在"
                   + bracketText(*feeBound(i), feeBound(i + 1)) + "一档，标的"
                   + bracketText(*boundOf(shareBrackets, i), boundOf(shareBrackets, i + 1)) + "：按 "
                   + differenceText(fee, static_cast<long long>(brackets[i].constant)) + " ÷ "
                   + rateText(shareBrackets[i].perMille) + " 取整，得 " + amountShown + "元。";
        }
    }
    return {}; // not reached: the first bracket starts at minimumFee
}

} // namespace fees
