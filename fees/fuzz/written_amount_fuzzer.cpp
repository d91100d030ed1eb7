// Any UTF-16 text read as an amount people write. Checks what must hold of
// every reading, not only that it does not crash: a refusal carries nothing
// else; a rewritten amount is plain digits below 10^15 with the note that
// says so; and what the calculation is given reads again as itself, with no
// note.
// Input: UTF-16LE code units, any values (lone surrogates included).
#include "fees/written_amount.h"

#include <cstdint>
#include <cstdio>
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

bool isPlainDigits(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || whole.size() > 15 || (whole.size() > 1 && whole.front() == '0'))
        return false;
    for (char c : whole) {
        if (c < '0' || c > '9')
            return false;
    }
    if (point == std::string_view::npos)
        return true;
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty() || fraction.back() == '0')
        return false;
    for (char c : fraction) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    const fees::AmountReading reading = fees::readWrittenAmount(units);
    if (!reading.error.empty()) {
        if (!reading.text.empty() || !reading.note.empty())
            fail("a refusal carries a reading", reading.error);
        return 0;
    }
    if (reading.text.empty())
        fail("neither a reading nor a refusal", reading.note);
    if (!reading.note.empty()) {
        if (!isPlainDigits(reading.text))
            fail("a rewritten amount is not plain digits", reading.text);
        if (reading.note != "读作 " + reading.text + "元")
            fail("the note does not say the reading", reading.note);
    }
    const fees::AmountReading again =
        fees::readWrittenAmount(std::u16string(reading.text.begin(), reading.text.end()));
    if (again.text != reading.text || !again.note.empty())
        fail("a reading does not read as itself", reading.text);
    return 0;
}
