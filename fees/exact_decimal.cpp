#include "exact_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace fees {

namespace {

constexpr int shownDigits = 15;

long long powerOfTen(int exponent)
{
    long long power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// Both numbers with the same number of places, for adding and comparing.
std::pair<long long, long long> aligned(long long a, int aPlaces, long long b, int bPlaces)
{
    if (aPlaces < bPlaces)
        return {a * powerOfTen(bPlaces - aPlaces), b};
    return {a, b * powerOfTen(aPlaces - bPlaces)};
}

} // namespace

std::optional<ExactDecimal> ExactDecimal::fromShown(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return ExactDecimal();
    // d.dddddddddddddde±x: the 15 significant digits a field shows.
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::scientific, shownDigits - 1);
    if (ec != std::errc())
        return std::nullopt;
    long long units = 0;
    const char *at = buffer.data();
    const bool negative = *at == '-';
    if (negative)
        ++at;
    for (; *at != 'e'; ++at) {
        if (*at != '.')
            units = units * 10 + (*at - '0');
    }
    const int exponent = std::atoi(at + 1);
    if (exponent >= shownDigits || exponent < 0)
        return std::nullopt;
    ExactDecimal shown(negative ? -units : units, shownDigits - 1 - exponent);
    if (shown.m_places < 0) // 10^14 and above: a whole number
        shown = ExactDecimal(shown.m_units * powerOfTen(-shown.m_places), 0);
    return shown.normalised();
}

ExactDecimal ExactDecimal::normalised() const
{
    ExactDecimal result = *this;
    while (result.m_places > 0 && result.m_units % 10 == 0) {
        result.m_units /= 10;
        --result.m_places;
    }
    return result;
}

ExactDecimal operator+(ExactDecimal a, ExactDecimal b)
{
    const auto [x, y] = aligned(a.m_units, a.m_places, b.m_units, b.m_places);
    return ExactDecimal(x + y, std::max(a.m_places, b.m_places)).normalised();
}

ExactDecimal operator-(ExactDecimal a, ExactDecimal b)
{
    return a + ExactDecimal(-b.m_units, b.m_places);
}

ExactDecimal operator*(ExactDecimal a, ExactDecimal b)
{
    return ExactDecimal(a.m_units * b.m_units, a.m_places + b.m_places).normalised();
}

bool operator==(ExactDecimal a, ExactDecimal b)
{
    return (a <=> b) == std::strong_ordering::equal;
}

std::strong_ordering operator<=>(ExactDecimal a, ExactDecimal b)
{
    const auto [x, y] = aligned(a.m_units, a.m_places, b.m_units, b.m_places);
    return x <=> y;
}

ExactDecimal ExactDecimal::half() const
{
    return (*this * ExactDecimal(5, 1));
}

bool ExactDecimal::isWholeMultipleOf(long long step) const
{
    return m_places == 0 && m_units % step == 0;
}

long long ExactDecimal::wholePart() const
{
    return m_units / powerOfTen(m_places);
}

std::string ExactDecimal::text() const
{
    const bool negative = m_units < 0;
    std::string digits = std::to_string(negative ? -m_units : m_units);
    if (m_places > 0) {
        if (digits.size() <= std::size_t(m_places))
            digits.insert(0, std::size_t(m_places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(m_places), 1, '.');
    }
    if (negative)
        digits.insert(digits.begin(), '-');
    return digits;
}

} // namespace fees
