#include "breakdown.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace fees {

namespace {

constexpr long long tenThousand = 10000;       // 万
constexpr long long hundredMillion = 100000000; // 亿

std::string yuan(ExactDecimal amount)
{
    return amount.text() + "元";
}

// A third of a fee, to the fen, marked "约" where it is not exact.
std::string thirdText(ExactDecimal fee)
{
    const ExactDecimal third = fee.dividedBy(3, 2);
    return (third * ExactDecimal::whole(3) == fee ? "" : "约") + yuan(third);
}

// The page's fee with the range's ends in place of its own fee per case.
std::string perCaseRangeText(const FeeBreakdown::PerCaseRange &range, ExactDecimal due)
{
    const auto withPerCase = [&](long long perCase) {
        return yuan(due - ExactDecimal::whole(range.pageFee) + ExactDecimal::whole(perCase));
    };
    return "\n各地每件交纳" + std::to_string(range.from) + "元至" + std::to_string(range.to)
           + "元不等：每件" + std::to_string(range.from) + "元的，交纳 " + withPerCase(range.from)
           + "；每件" + std::to_string(range.to) + "元的，交纳 " + withPerCase(range.to)
           + "（第十三条（二）1）。";
}

// What the regulation reckons from a property-case fee: a 支付令
// application's, a bankruptcy case's, and how an appeal pays.
std::string derivedFeesText(ExactDecimal due, ExactDecimal bankruptcyCap)
{
    std::string text = "\n申请支付令的，比照本标准的1/3交纳 " + thirdText(due) + "（第十四条（三））。";
    const ExactDecimal half = due.half();
    text += "\n破产案件依据破产财产总额计算，按本标准减半";
    if (half > bankruptcyCap)
        text += "为 " + yuan(half) + "，但最高不超过" + boundText(bankruptcyCap) + "元，交纳 "
                + yuan(bankruptcyCap);
    else
        text += "交纳 " + yuan(half);
    text += "（第十四条（六））。";
    text += "\n对财产案件提起上诉的，按不服一审判决部分的上诉请求数额，依本标准交纳（第十七条）。";
    return text;
}

} // namespace

std::string boundText(ExactDecimal amount)
{
    if (amount >= ExactDecimal::whole(hundredMillion) && amount.isWholeMultipleOf(hundredMillion))
        return std::to_string(amount.wholePart() / hundredMillion) + "亿";
    if (amount >= ExactDecimal::whole(tenThousand) && amount.isWholeMultipleOf(tenThousand))
        return std::to_string(amount.wholePart() / tenThousand) + "万";
    return amount.text();
}

std::string bracketText(ExactDecimal above, std::optional<ExactDecimal> upTo)
{
    std::string text = "超过" + boundText(above) + "元";
    if (upTo)
        text += "至" + boundText(*upTo) + "元";
    return text;
}

std::string rateText(long long perMille)
{
    // Tenths of a percent: 25 is 2.5%, 5 is 0.5%.
    return (ExactDecimal::whole(perMille) * ExactDecimal::perMille(100)).text() + "%";
}

std::optional<ExactDecimal> boundOf(std::span<const ShareBracket> brackets, std::size_t index)
{
    if (index >= brackets.size())
        return std::nullopt;
    return ExactDecimal::whole(brackets[index].above);
}

FeeBreakdown fixedFeeBreakdown(long long upTo, long long fee)
{
    FeeBreakdown breakdown;
    breakdown.steps.push_back("不超过" + boundText(ExactDecimal::whole(upTo)) + "元 "
                              + yuan(ExactDecimal::whole(fee)));
    breakdown.sum = ExactDecimal::whole(fee);
    breakdown.quickForm = breakdown.sum;
    return breakdown;
}

void addShareSteps(FeeBreakdown &breakdown, ExactDecimal amount,
                   std::span<const ShareBracket> brackets)
{
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        const ExactDecimal lower = ExactDecimal::whole(brackets[i].above);
        if (amount <= lower)
            break;
        ExactDecimal upper = amount;
        if (i + 1 < brackets.size())
            upper = std::min(upper, ExactDecimal::whole(brackets[i + 1].above));
        const ExactDecimal part = upper - lower;
        const ExactDecimal share = part * ExactDecimal::perMille(brackets[i].perMille);
        breakdown.steps.push_back(boundText(lower) + "至" + boundText(upper) + "元部分 "
                                  + part.text() + "×" + rateText(brackets[i].perMille) + " = "
                                  + yuan(share));
        breakdown.sum = breakdown.sum + share;
    }
}

std::string feeExplanation(const FeeBreakdown &breakdown, double pageFee)
{
    if (!breakdown.sum.isExact() || !breakdown.quickForm.isExact())
        return {}; // a figure did not fit: better no explanation than a wrong one
    std::string text;
    for (const std::string &step : breakdown.steps)
        text += step + "；\n";
    text += "合计 " + yuan(breakdown.sum);

    ExactDecimal due = breakdown.sum;
    if (breakdown.cap && due > *breakdown.cap) {
        due = *breakdown.cap;
        text += "；\n但最多不超过" + yuan(due) + "，交纳 " + yuan(due);
    }
    // The page's fee is a whole number of yuan below 10^15: it shows exactly.
    const ExactDecimal written = ExactDecimal::fromShown(pageFee).value_or(ExactDecimal());
    if (written != due)
        text += "；\n本页按速算公式取整（恰为半数时取双数），得 " + yuan(written);
    text += "。";

    // What follows is reckoned from the regulation's figure, not from the
    // page's rounded one: the court charges the former.
    if (breakdown.perCaseRange)
        text += perCaseRangeText(*breakdown.perCaseRange, due);
    if (breakdown.acceptanceFee) {
        const std::string halved = yuan(due.half());
        text += "\n以调解方式结案或者当事人申请撤诉的（第十五条），适用简易程序审理的（第十六条），减半交纳 "
                + halved + "。\n若此为反诉或者有独立请求权的第三人的请求，人民法院决定合并审理的，"
                  "按其数额减半交纳 " + halved + "（第十八条）。";
    }
    if (breakdown.bankruptcyCap)
        text += derivedFeesText(due, *breakdown.bankruptcyCap);
    return text;
}

bool explainable(double number)
{
    return std::isfinite(number) && std::fabs(number) < 1e15;
}

std::string differenceText(double fee, long long subtracted)
{
    std::string text = "(";
    text += displayField(fee);
    text += subtracted < 0 ? " + " : " − ";
    text += std::to_string(std::llabs(subtracted));
    text += ")";
    return text;
}

} // namespace fees
