#pragma once

#include <string>
#include <string_view>

namespace fees {

enum class FeeKind {
    Divorce,
    Property,
    Enforcement,
    Preservation,
};

enum class Direction {
    Forward, // fee from amount
    Reverse, // amount from fee
};

// The two field texts after a calculation, amount first, in UTF-8, and what
// each is explained with. The computed one: the regulation's breakdown of a
// fee, or how an amount follows from a fee; none for a number too large for
// a field to show exactly. The one the calculation read its input from and
// only normalised: what was read and what was left, where its text was not
// read whole. An explanation is empty where there is none.
struct FieldTexts
{
    std::string amount;
    std::string fee;
    std::string amountExplanation;
    std::string feeExplanation;
    // What the user must be told with the result, not only on asking: a fee
    // read that the schedule never charges, a number written for a fee that
    // stands for every amount up to a bound, a negative amount. Each
    // explanation holds it too. Empty where there is nothing.
    std::string warning;
};

// One click on a calculator page: parse both fields, compute the fee
// (forward) or the amount (reverse) by the schedule, keep the other value as
// parsed, and give both back as display texts.
[[nodiscard]] FieldTexts calculate(FeeKind kind, Direction direction,
                                   std::u16string_view amountText, std::u16string_view feeText);

} // namespace fees
