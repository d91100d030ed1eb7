// For a standard library whose std::from_chars reads no doubles (the
// WebAssembly build's). Its C library's strtod rounds correctly, as
// from_chars does, and reads "." whatever the locale: it has the C locale
// alone.
#include "double_reading.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace fees {

std::optional<double> readDouble(const std::string &text, DigitBase base)
{
    const std::string number = base == DigitBase::Hexadecimal ? "0x" + text : text;
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    // Out of range where from_chars says so: the value rounded to infinity,
    // or a value that is not zero rounded to zero.
    if (std::isinf(value) || (value == 0 && errno == ERANGE))
        return std::nullopt;
    return value;
}

} // namespace fees
