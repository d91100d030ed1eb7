// Any text into both fields of every page, both directions. Checks what must
// hold of every click, not only that it does not crash:
// - every written text is a number text, one of the four markers, or the
//   out-of-range text;
// - the field that was not computed is written back as its own parsed value;
// - a written number parses back to the value rounded to 15 significant digits.
// Input: UTF-16LE code units, any values (lone surrogates included); the first
// U+FFFF splits the amount text from the fee text.
#include "fees/calculation.h"
#include "fees/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char *what, std::string_view text)
{
    std::fprintf(stderr, "invariant broken: %s: \"%.*s\"\n", what, int(text.size()), text.data());
    std::abort();
}

bool isNumberText(std::string_view text)
{
    // What to_chars writes in general form: -?d+(.d+)?(e[+-]dd+)?
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && text[i] == 'e') {
        ++i;
        if (i >= text.size() || (text[i] != '+' && text[i] != '-'))
            return false;
        ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

// A marker: "<" or ">" before a whole number, the bound it stands for.
bool isMarkerText(std::string_view text)
{
    if (text.size() < 2 || (text[0] != '<' && text[0] != '>'))
        return false;
    return std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::u16string utf16(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

// The value rounded to 15 significant digits, as a double (infinity where
// the rounding leaves the double range).
double roundedTo15Digits(double value)
{
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific, 14)
                         .ptr;
    double rounded = 0;
    const auto [ptr, ec] = std::from_chars(buffer.data(), end, rounded);
    if (ec == std::errc::result_out_of_range)
        return std::copysign(INFINITY, value);
    return rounded;
}

void checkWritten(std::string_view text)
{
    if (text == fees::outOfRangeText || isMarkerText(text))
        return;
    if (!isNumberText(text))
        fail("not a number, marker or out-of-range text", text);
    if (text == "-0")
        fail("negative zero written", text);
    // Display is a fixed point of parse-then-display.
    const double read = fees::parseField(utf16(text));
    if (fees::displayField(read) != text && std::isfinite(read))
        fail("display does not read back", text);
}

void checkNumber(double value)
{
    if (std::isnan(value))
        fail("parse gave NaN", "");
    if (!std::isfinite(value))
        return;
    const std::string shown = fees::displayField(value);
    const double read = fees::parseField(utf16(shown));
    const double expected = roundedTo15Digits(value);
    if (read != expected && !(read == 0 && expected == 0))
        fail("display of a finite value does not read back rounded", shown);
}

// The text with every full-width form that an input method types for a
// number replaced by its ASCII twin, and ideographic spaces by spaces; a
// table of its own, so that the parse's mapping is checked, not repeated.
std::u16string withAsciiTwins(std::u16string_view text)
{
    static const std::u16string_view fullWidth = u"０１２３４５６７８９．＋－ＥｅＤｄ＆ＨｈＯｏ　";
    static const std::u16string_view ascii = u"0123456789.+-EeDd&HhOo ";
    std::u16string folded(text);
    for (char16_t &c : folded) {
        const std::size_t at = fullWidth.find(c);
        if (at != std::u16string_view::npos)
            c = ascii[at];
    }
    return folded;
}

void checkFullWidthReadsAsAscii(std::u16string_view text, double value)
{
    const double asAscii = fees::parseField(withAsciiTwins(text));
    if (std::memcmp(&asAscii, &value, sizeof value) != 0 && !(std::isnan(asAscii) && std::isnan(value)))
        fail("a full-width form does not read as its ASCII twin", "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const std::size_t split = units.find(u'\uFFFF');
    const std::u16string_view amount = std::u16string_view(units).substr(0, split);
    const std::u16string_view fee = split == std::u16string::npos
                                        ? std::u16string_view()
                                        : std::u16string_view(units).substr(split + 1);

    const double amountValue = fees::parseField(amount);
    const double feeValue = fees::parseField(fee);
    checkNumber(amountValue);
    checkNumber(feeValue);
    checkFullWidthReadsAsAscii(amount, amountValue);
    checkFullWidthReadsAsAscii(fee, feeValue);

    for (const auto kind : {fees::FeeKind::Divorce, fees::FeeKind::Property,
                            fees::FeeKind::Enforcement, fees::FeeKind::Preservation}) {
        const fees::FieldTexts forward = fees::calculate(kind, fees::Direction::Forward, amount, fee);
        checkWritten(forward.amount);
        checkWritten(forward.fee);
        if (forward.amount != fees::displayField(amountValue))
            fail("forward did not write the amount back as read", forward.amount);

        const fees::FieldTexts reverse = fees::calculate(kind, fees::Direction::Reverse, amount, fee);
        checkWritten(reverse.amount);
        checkWritten(reverse.fee);
        if (reverse.fee != fees::displayField(feeValue))
            fail("reverse did not write the fee back as read", reverse.fee);
    }
    return 0;
}
