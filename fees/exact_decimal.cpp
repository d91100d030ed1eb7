/*
 * Keeps decimals as a 64-bit integer and a count of decimal places, so that sums, differences and
 * products carry no rounding error. Operators bring both sides to the same places where needed,
 * work through the checked helpers product and sum, and strip trailing zeros from the result.
 * Anything that does not fit becomes 0 units marked inexact, and the mark carries through later
 * arithmetic. Rounding happens only on reading a double and in dividedBy.
 */
#include "exact_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fees {

namespace {

constexpr int shownDigits = 15;
// 10^18 is the largest power of ten a long long holds.
constexpr int mostPlaces = 18;
constexpr long long largest = std::numeric_limits<long long>::max();
constexpr long long smallest = std::numeric_limits<long long>::min();

// The exponent must stay within 0 to mostPlaces, since 10^19 would overflow; normalised values
// keep every difference of places in that range.
long long powerOfTen(int exponent)
{
    long long power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// a × b and a + b, or nothing where the result does not fit.
std::optional<long long> product(long long a, long long b)
{
    if (a == 0 || b == 0)
        return 0;
    // The smallest long long has no positive counterpart for llabs, so it is refused even times 1.
    // Dividing the limit tests the size without an overflowing multiplication.
    if (a == smallest || b == smallest || std::llabs(a) > largest / std::llabs(b))
        return std::nullopt;
    return a * b;
}

std::optional<long long> sum(long long a, long long b)
{
    if ((b > 0 && a > largest - b) || (b < 0 && a < smallest - b))
        return std::nullopt;
    return a + b;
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
    // The exponent is taken after rounding, so 999999999999999.9 becomes 1.00000000000000e+15 and
    // gives none. For 1234.5 the units are 123450000000000 and the exponent 3, hence 11 places,
    // normalised to 12345 with 1 place.
    const int exponent = std::atoi(at + 1);
    if (exponent >= shownDigits || exponent < 0)
        return std::nullopt;
    // Whole numbers up to 10^15 and 14 places at most: units stay below 10^15.
    return ExactDecimal(negative ? -units : units, shownDigits - 1 - exponent).normalised();
}

ExactDecimal ExactDecimal::fromUnits(long long units, int places)
{
    if (places < 0 || places > mostPlaces)
        return ExactDecimal(0, 0, false);
    return ExactDecimal(units, places).normalised();
}

ExactDecimal ExactDecimal::dividedBy(long long divisor, int places) const
{
    if (!m_exact || divisor <= 0 || places < 0 || places > mostPlaces)
        return ExactDecimal(0, 0, false);
    // units / 10^m_places / divisor = numerator / denominator × 10^-places.
    std::optional<long long> numerator = m_units;
    // Only one side is scaled up, so both stay whole numbers and no digit is lost before the
    // rounding.
    std::optional<long long> denominator = divisor;
    if (places >= m_places)
        numerator = product(m_units, powerOfTen(places - m_places));
    else
        denominator = product(divisor, powerOfTen(m_places - places));
    if (!numerator || !denominator)
        return ExactDecimal(0, 0, false);
    // Half away from zero: (2n ± d) / 2d, truncated towards zero.
    const auto twice = product(*numerator, 2);
    const auto twiceDenominator = product(*denominator, 2);
    // The bias takes the numerator's sign, so halves move away from zero. 2.345 to 2 places: 2345
    // / 10, doubled to 4690, plus 10 is 4700, and 4700 / 20 = 235, or 2.35.
    const auto biased = twice ? sum(*twice, *numerator < 0 ? -*denominator : *denominator) : std::nullopt;
    if (!biased || !twiceDenominator)
        return ExactDecimal(0, 0, false);
    return ExactDecimal(*biased / *twiceDenominator, places).normalised();
}

ExactDecimal ExactDecimal::normalised() const
{
    ExactDecimal result = *this;
    // Zeros go before the places are checked, so a product with more than 18 places still counts
    // as exact if enough of them are trailing zeros. Zero itself ends with no places.
    while (result.m_places > 0 && result.m_units % 10 == 0) {
        result.m_units /= 10;
        --result.m_places;
    }
    if (result.m_places > mostPlaces)
        return ExactDecimal(0, 0, false);
    return result;
}

ExactDecimal operator+(ExactDecimal a, ExactDecimal b)
{
    const int places = std::max(a.m_places, b.m_places);
    const auto x = product(a.m_units, powerOfTen(places - a.m_places));
    const auto y = product(b.m_units, powerOfTen(places - b.m_places));
    const auto total = x && y ? sum(*x, *y) : std::nullopt;
    if (!total || !a.m_exact || !b.m_exact)
        return ExactDecimal(0, 0, false);
    return ExactDecimal(*total, places).normalised();
}

ExactDecimal operator-(ExactDecimal a, ExactDecimal b)
{
    // Negating this value would overflow, so it is refused before the subtraction becomes an
    // addition.
    if (b.m_units == smallest)
        return ExactDecimal(0, 0, false);
    return a + ExactDecimal(-b.m_units, b.m_places, b.m_exact);
}

ExactDecimal operator*(ExactDecimal a, ExactDecimal b)
{
    const auto units = product(a.m_units, b.m_units);
    if (!units || !a.m_exact || !b.m_exact)
        return ExactDecimal(0, 0, false);
    return ExactDecimal(*units, a.m_places + b.m_places).normalised();
}

// The exact mark is not compared: an inexact value holds 0 units and equals 0, so callers must ask
// isExact first.
bool operator==(ExactDecimal a, ExactDecimal b)
{
    return (a <=> b) == std::strong_ordering::equal;
}

// Whole parts first, then the fractions with as many places as the longer
// one: neither step can overflow, whatever the two values.
std::strong_ordering operator<=>(ExactDecimal a, ExactDecimal b)
{
    const long long aWhole = a.wholePart();
    const long long bWhole = b.wholePart();
    if (aWhole != bWhole)
        return aWhole <=> bWhole;
    const int places = std::max(a.m_places, b.m_places);
    // The remainder keeps the sign of the units: -0.5 and 0.25 share the whole part 0 and compare
    // as -50 and 25.
    const long long aFraction = (a.m_units % powerOfTen(a.m_places)) * powerOfTen(places - a.m_places);
    const long long bFraction = (b.m_units % powerOfTen(b.m_places)) * powerOfTen(places - b.m_places);
    return aFraction <=> bFraction;
}

ExactDecimal ExactDecimal::half() const
{
    return *this * ExactDecimal(5, 1);
}

bool ExactDecimal::isWholeMultipleOf(long long step) const
{
    // Relies on normalised units, where a whole number has no places left; step must not be 0.
    return m_places == 0 && m_units % step == 0;
}

long long ExactDecimal::wholePart() const
{
    // Truncates towards zero, so -2.5 gives -2.
    return m_units / powerOfTen(m_places);
}

std::string ExactDecimal::text() const
{
    const bool negative = m_units < 0;
    std::string digits = std::to_string(negative ? -m_units : m_units);
    if (m_places > 0) {
        // Pads so that a digit stands before the point: 5 units with 3 places become 0005, then
        // 0.005.
        if (digits.size() <= std::size_t(m_places))
            digits.insert(0, std::size_t(m_places) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(m_places), 1, '.');
    }
    if (negative)
        digits.insert(digits.begin(), '-');
    return digits;
}

} // namespace fees
