// Acceptance fee of a divorce case that divides property: a fixed fee per
// case, plus a share of the property above a threshold. The fixed fee is
// added before rounding, and the reverse amount is left unrounded.
#include "number_text.h"
#include "schedules.h"

#include <array>

namespace fees {

namespace {

constexpr double threshold = 200000;
constexpr double fixedFee = 100;
constexpr double rate = 0.005;

// The regulation sets the fixed fee of a divorce case within this range.
constexpr long long fixedFeeFrom = 50;
constexpr long long fixedFeeTo = 300;
static_assert(fixedFee >= fixedFeeFrom && fixedFee <= fixedFeeTo);

constexpr std::array<ShareBracket, 1> shareBrackets{{
    {static_cast<long long>(threshold), perMilleOf(rate)},
}};
static_assert(double(shareBrackets[0].perMille) / 1000 == rate);

// A fee of no more than the fixed fee comes from any amount up to the threshold.
constexpr Marker upToThreshold = markers::divorceUpToThreshold;

} // namespace

FieldValue divorceFee(double amount)
{
    if (amount <= threshold)
        return fixedFee;
    return roundHalfEven((amount - threshold) * rate + fixedFee);
}

FieldValue divorceAmount(double fee)
{
    if (fee <= fixedFee)
        return upToThreshold;
    return (fee - fixedFee) / rate + threshold;
}

} // namespace fees

namespace fees {

std::optional<FeeBreakdown> divorceBreakdown(double amount)
{
    if (!explainable(amount))
        return std::nullopt;
    const auto fixed = ExactDecimal::whole(static_cast<long long>(fixedFee));
    FeeBreakdown breakdown;
    breakdown.acceptanceFee = true;
    breakdown.perCaseRange = {static_cast<long long>(fixedFee), fixedFeeFrom, fixedFeeTo};
    breakdown.steps.push_back("离婚案件每件交纳" + std::to_string(fixedFeeFrom) + "元至"
                              + std::to_string(fixedFeeTo) + "元，本页取 " + fixed.text() + "元");
    breakdown.sum = fixed;
    breakdown.quickForm = fixed;
    if (amount <= threshold) {
        breakdown.steps.push_back("财产总额不超过" + boundText(ExactDecimal::whole(shareBrackets[0].above))
                                  + "元的，不另行交纳");
        return breakdown;
    }
    const ExactDecimal exact = ExactDecimal::fromShown(amount).value_or(ExactDecimal());
    addShareSteps(breakdown, exact, shareBrackets);
    if (exact > ExactDecimal::whole(shareBrackets[0].above)) {
        breakdown.quickForm = (exact - ExactDecimal::whole(shareBrackets[0].above))
                                  * ExactDecimal::perMille(shareBrackets[0].perMille)
                              + fixed;
    }
    return breakdown;
}

std::string divorceAmountExplanation(double fee, const std::string &amountShown)
{
    const std::string fixed = displayField(fixedFee);
    if (fee <= fixedFee) {
        return "“" + amountShown + "”表示财产总额可以是不超过20万元的任一数额：不另行交纳，只交每件 "
               + fixed + "元。";
    }
    return "案件受理费 " + displayField(fee) + "元中超过每件 " + fixed + "元的部分，是财产总额超过"
           + boundText(ExactDecimal::whole(shareBrackets[0].above)) + "元部分的"
           + rateText(shareBrackets[0].perMille) + "：" + differenceText(fee, static_cast<long long>(fixedFee))
           + " ÷ " + rateText(shareBrackets[0].perMille) + " + " + displayField(threshold) + " = "
           + amountShown + "元（不取整）。";
}

} // namespace fees
