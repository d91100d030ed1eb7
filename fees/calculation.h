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

// The two field texts after a calculation, amount first, in UTF-8.
struct FieldTexts
{
    std::string amount;
    std::string fee;
};

// One click on a calculator page: parse both fields, compute the fee
// (forward) or the amount (reverse) by the schedule, keep the other value as
// parsed, and give both back as display texts.
[[nodiscard]] FieldTexts calculate(FeeKind kind, Direction direction,
                                   std::u16string_view amountText, std::u16string_view feeText);

} // namespace fees
