#pragma once

#include <compare>
#include <optional>
#include <string>

namespace fees {

// An exact decimal number, units × 10^-places, for reckoning a fee the way the
// regulation states it: shares of an amount at rates in tenths of a percent
// add up without a rounding error. A result that would not fit in 64 bits is
// not rounded or wrapped: it is marked inexact, and so is everything computed
// from it, so that an explanation is left out rather than wrong. Comparisons
// are exact for every pair of values.
class ExactDecimal
{
public:
    constexpr ExactDecimal() = default;

    [[nodiscard]] static constexpr ExactDecimal whole(long long number) { return {number, 0}; }
    [[nodiscard]] static constexpr ExactDecimal perMille(long long number) { return {number, 3}; }
    // units × 10^-places; places from 0 to 18.
    [[nodiscard]] static ExactDecimal fromUnits(long long units, int places);

    // The number a field shows for value: rounded to 15 significant digits.
    // None for a magnitude of 10^15 or more, where the shown number is no
    // longer a whole yuan exactly, for a magnitude below 1 other than 0 (no
    // bound of a schedule is that small), and for infinity.
    [[nodiscard]] static std::optional<ExactDecimal> fromShown(double value);

    friend ExactDecimal operator+(ExactDecimal a, ExactDecimal b);
    friend ExactDecimal operator-(ExactDecimal a, ExactDecimal b);
    friend ExactDecimal operator*(ExactDecimal a, ExactDecimal b);
    friend bool operator==(ExactDecimal a, ExactDecimal b);
    friend std::strong_ordering operator<=>(ExactDecimal a, ExactDecimal b);

    // False once a result did not fit; such a value is not to be shown.
    [[nodiscard]] bool isExact() const { return m_exact; }
    [[nodiscard]] ExactDecimal half() const;
    [[nodiscard]] bool isWholeMultipleOf(long long step) const;
    [[nodiscard]] long long wholePart() const;
    [[nodiscard]] int places() const { return m_places; }
    [[nodiscard]] bool isNegative() const { return m_units < 0; }
    // This divided by divisor (above 0), rounded half away from zero to
    // `places` decimal places: 四舍五入 to the fen with places 2.
    [[nodiscard]] ExactDecimal dividedBy(long long divisor, int places) const;
    [[nodiscard]] ExactDecimal roundedTo(int places) const { return dividedBy(1, places); }

    // Plain decimal digits: no grouping, no exponent, no trailing zeros.
    [[nodiscard]] std::string text() const;

private:
    constexpr ExactDecimal(long long units, int places, bool exact = true)
        : m_units(units)
        , m_places(places)
        , m_exact(exact)
    {
    }
    [[nodiscard]] ExactDecimal normalised() const;

    long long m_units = 0;
    int m_places = 0;
    bool m_exact = true;
};

// A rate written as a double (0.025) in whole tenths of a percent (25). The
// schedules assert that perMilleOf(rate) / 1000.0 gives the rate back.
[[nodiscard]] constexpr long long perMilleOf(double rate)
{
    return static_cast<long long>(rate * 1000 + 0.5);
}

} // namespace fees
