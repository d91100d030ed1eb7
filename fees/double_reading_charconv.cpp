/*
 * Reads a double with std::from_chars, which ignores the locale and takes hexadecimal digits
 * without a 0x prefix.
 */
#include "double_reading.h"

#include <charconv>
#include <system_error>

namespace fees {

std::optional<double> readDouble(const std::string &text, DigitBase base)
{
    // Where the text starts with no number, this 0 is left and returned.
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           base == DigitBase::Hexadecimal ? std::chars_format::hex
                                                                          : std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        return std::nullopt;
    return value;
}

} // namespace fees
