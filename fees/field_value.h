#pragma once

#include <array>
#include <string_view>
#include <variant>

namespace fees {

// A text written into an amount field when a fee cannot be traced back to a
// single amount. Markers are only ever written, never computed with: a field
// that holds one reads as 0, and its note says why.
struct Marker
{
    std::string_view text;
};

// Every marker a reverse calculation writes, each used by its schedule beside
// the bound it stands for.
namespace markers {
inline constexpr Marker divorceUpToThreshold{"<200000"};
inline constexpr Marker enforcementUpToMinimumFee{"<10000"};
inline constexpr Marker preservationUpToMinimumFee{"<1000"};
inline constexpr Marker preservationFromFeeCap{">896000"};
inline constexpr std::array all{divorceUpToThreshold, enforcementUpToMinimumFee,
                                preservationUpToMinimumFee, preservationFromFeeCap};
} // namespace markers

// What a calculation holds for one field while it runs.
using FieldValue = std::variant<double, Marker>;

} // namespace fees
