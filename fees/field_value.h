#pragma once

#include <string_view>
#include <variant>

namespace fees {

// A text written into an amount field when a fee cannot be traced back to a
// single amount. Markers are only ever written, never computed with.
enum class Marker {
    Below200000,
    Below10000,
    Below1000,
    Above896000,
};

[[nodiscard]] std::string_view markerText(Marker marker);

// What a calculation holds for one field while it runs.
using FieldValue = std::variant<double, Marker>;

} // namespace fees
