#pragma once

#include "field_value.h"

#include <string>
#include <string_view>

namespace fees {

// Written in place of a number whose magnitude is beyond what a double holds
// (a typed 1e400, a huge "&H" number, or a result that overflowed).
inline constexpr std::string_view outOfRangeText = "数值超出范围";

// A number read from a field's text, and where the reading stopped: the
// first character not read, past the blanks after the number. A text read
// whole ends at its length; one without a number at its first non-blank
// character.
struct FieldReading
{
    double value = 0;
    std::size_t end = 0;
};

// The blanks the parse steps over wherever they stand: space, tab, line feed
// and the ideographic space.
[[nodiscard]] bool isFieldBlank(char16_t c);

// Reads the number a field's text starts with; never fails. Spaces, tabs and
// line feeds are ignored wherever they stand; "&H"/"&O" start a hexadecimal or
// octal whole number; otherwise the longest prefix of the form
// [sign] digits [. digits] [E|D [sign] digits] is read, "." always being the
// decimal separator. Full-width digits count as digits; the full-width point,
// signs, exponent marks, "＆" and radix letters as their ASCII twins; the
// ideographic space as a space. Text without a digit
// reads as 0. Magnitudes too large for a double read as infinity.
[[nodiscard]] FieldReading readField(std::u16string_view text);
// The number alone.
[[nodiscard]] double parseField(std::u16string_view text);

// Nearest whole number, halves to even, on the double exactly as computed.
[[nodiscard]] double roundHalfEven(double value);

// The text written back into a field, in UTF-8: a marker as it stands, a
// number with at most 15 significant digits and "." as decimal separator.
[[nodiscard]] std::string displayField(const FieldValue &value);

} // namespace fees
