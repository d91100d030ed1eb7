/*
 * Turns typed text into an exact decimal without passing through floating point. Blanks are
 * trimmed first, then sign, form, decimal places and size are tested in that order, so the first
 * failing test chooses the message. Only digits that pass them all are gathered into an integer.
 */
#include "plain_amount.h"

namespace fees {

namespace {

// Magnitudes below 10^15 yuan: every share, sum and quotient of them still
// fits the exact decimals with room to spare.
constexpr std::size_t mostWholeDigits = 15;
constexpr std::size_t mostPlaces = 2;
constexpr std::string_view ideographicSpace = "\u3000";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text)
{
    // Each pass strips one blank from either end, so mixed kinds of blanks come off in any order.
    for (;;) {
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        else if (text.starts_with(ideographicSpace))
            text.remove_prefix(ideographicSpace.size());
        else if (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        else if (text.ends_with(ideographicSpace))
            text.remove_suffix(ideographicSpace.size());
        else
            return text;
    }
}

} // namespace

PlainAmount readPlainAmount(std::string_view text, std::string_view what)
{
    text = trimmed(text);
    // Neither value nor error is set, which is what blank() tests.
    if (text.empty())
        return {};
    const std::string name(what);
    if (text.front() == '-')
        return {std::nullopt, name + "不能是负数"};
    // A second point stays in the fraction and fails the digit test.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        for (char c : digits) {
            if (!isDigit(c))
                return false;
        }
        return true;
    };
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction)
        || (point != std::string_view::npos && fraction.empty())) {
        return {std::nullopt, name + "只能填写阿拉伯数字，可带小数点"};
    }
    if (fraction.size() > mostPlaces)
        return {std::nullopt, name + "最多写到分（两位小数）"};
    // For all zeros the search gives npos, so the minimum keeps the last zero: "000" is read as
    // "0".
    const std::size_t leadingZeros = std::min(whole.find_first_not_of('0'), whole.size() - 1);
    if (whole.size() - leadingZeros > mostWholeDigits)
        return {std::nullopt, name + "过大：本页计算不足1000万亿元的数额"};
    // At most 15 + 2 digits, so units stays below 10^17 and cannot overflow.
    long long units = 0;
    for (char c : whole.substr(leadingZeros))
        units = units * 10 + (c - '0');
    for (char c : fraction)
        units = units * 10 + (c - '0');
    // "12.5" gives 125 units with one place.
    return {ExactDecimal::fromUnits(units, int(fraction.size())), {}};
}

} // namespace fees
