#pragma once

#include <string_view>
#include <variant>

namespace fees {

// A text written into an amount field when a fee cannot be traced back to a
// single amount. Markers are only ever written, never computed with; each
// schedule keeps its own beside the bound it stands for.
struct Marker
{
    std::string_view text;
};

// What a calculation holds for one field while it runs.
using FieldValue = std::variant<double, Marker>;

} // namespace fees
