#pragma once

#include "exact_decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace fees {

// A sum of money typed as plain decimal digits, to the fen: read exactly,
// or refused with a sentence that says why. Blank text is neither.
struct PlainAmount
{
    std::optional<ExactDecimal> value;
    std::string error; // names the field as `what`
    [[nodiscard]] bool blank() const { return !value && error.empty(); }
};

// Blanks (spaces, tabs, the ideographic space) around the digits are let
// pass; a sign, grouping, a unit or a third decimal place are not.
[[nodiscard]] PlainAmount readPlainAmount(std::string_view text, std::string_view what);

} // namespace fees
