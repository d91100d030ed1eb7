#pragma once

#include "exact_decimal.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fees {

// A bracket of the regulation's cumulative form: the part of an amount above
// `above`, up to the next bracket's bound, pays `perMille` tenths of a percent.
struct ShareBracket
{
    long long above;
    long long perMille;
};

// A schedule's brackets as the regulation's: each bracket's lower bound
// (amountAbove) with its rate (rate) in tenths of a percent.
template<typename Bracket, std::size_t N>
[[nodiscard]] constexpr std::array<ShareBracket, N> shareBracketsOf(const std::array<Bracket, N> &brackets)
{
    std::array<ShareBracket, N> shares{};
    for (std::size_t i = 0; i < N; ++i)
        shares[i] = {static_cast<long long>(brackets[i].amountAbove), perMilleOf(brackets[i].rate)};
    return shares;
}

// Whether each rate is a whole number of tenths of a percent, so that the
// exact reckoning uses the very rate the schedule computes with.
template<typename Bracket, std::size_t N>
[[nodiscard]] consteval bool ratesAreWholePerMille(const std::array<Bracket, N> &brackets)
{
    for (const Bracket &bracket : brackets) {
        if (double(perMilleOf(bracket.rate)) / 1000 != bracket.rate)
            return false;
    }
    return true;
}

// The lower bound of bracket `index`, none past the last bracket.
[[nodiscard]] std::optional<ExactDecimal> boundOf(std::span<const ShareBracket> brackets,
                                                  std::size_t index);

// How the regulation reckons the fee of one amount, step by step, beside the
// formula the page computes. Texts are UTF-8.
struct FeeBreakdown
{
    std::vector<std::string> steps; // in the regulation's order
    ExactDecimal sum;               // what the steps add up to
    ExactDecimal quickForm;         // the page's formula, exact, before rounding and any cap
    std::optional<ExactDecimal> cap;
    bool acceptanceFee = false; // halved by the regulation's 第十五条, 第十六条 and 第十八条
    // A fee per case that each province sets within a range (a divorce
    // case's): the page's own, and the range's two ends.
    struct PerCaseRange
    {
        long long pageFee;
        long long from;
        long long to;
    };
    std::optional<PerCaseRange> perCaseRange;
    // The property-case fee, from which the regulation reckons a 支付令
    // application's (a third) and a bankruptcy case's (half, at most this
    // cap), and by which an appeal pays.
    std::optional<ExactDecimal> bankruptcyCap;
};

// A whole-yuan bound as the regulation writes it: "10万", "2000万", "1亿",
// else digits.
[[nodiscard]] std::string boundText(ExactDecimal amount);
// A bracket as the regulation writes it: "超过10万元至20万元", "超过2000万元".
[[nodiscard]] std::string bracketText(ExactDecimal above, std::optional<ExactDecimal> upTo);
// "2.5%" for 25.
[[nodiscard]] std::string rateText(long long perMille);

// A breakdown that starts with the fixed fee up to the first bound,
// "不超过1万元 50元": its sum, and the page's fee for amounts up to the bound.
[[nodiscard]] FeeBreakdown fixedFeeBreakdown(long long upTo, long long fee);

// One step per bracket the amount reaches, "1万至10万元部分 90000×2.5% = 2250元",
// each counted into the sum. The last bracket reached ends at the amount.
void addShareSteps(FeeBreakdown &breakdown, ExactDecimal amount,
                   std::span<const ShareBracket> brackets);

// The text a fee field explains its fee with: the steps, their sum, the cap,
// the fee the page wrote where it differs, and, each from the regulation's
// figure rather than the page's rounded fee, the fee at each end of a
// per-case range, the halved acceptance fee, and the fees reckoned from a
// property-case fee. Empty if a figure of the breakdown did not fit.
[[nodiscard]] std::string feeExplanation(const FeeBreakdown &breakdown, double pageFee);

// Whether a number reads the same in a field and in an explanation: finite
// and below 10^15, where the field's 15 digits show every whole yuan.
[[nodiscard]] bool explainable(double number);

// The formula of a reverse step with the fee put in: "(3300 − 300) ÷ 2%".
[[nodiscard]] std::string differenceText(double fee, long long subtracted);

} // namespace fees
