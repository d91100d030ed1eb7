#pragma once

#include <optional>
#include <string>

namespace fees {

enum class DigitBase {
    Decimal,     // [-]digits[.digits][e[-]digits]
    Hexadecimal, // digits alone
};

// The double nearest to a text of digits, as std::from_chars reads it; none
// where the value is beyond a double's range: too large, or not zero but
// nearer to zero than the smallest double. The text is read whole.
[[nodiscard]] std::optional<double> readDouble(const std::string &text, DigitBase base);

} // namespace fees
