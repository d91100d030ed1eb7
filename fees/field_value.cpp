/*
 * Gives the fixed text for each marker listed, and an empty view for any other value.
 */
#include "field_value.h"

namespace fees {

std::string_view markerText(Marker marker)
{
    switch (marker) {
    case Marker::Below200000:
        return "<200000";
    case Marker::Below10000:
        return "<10000";
    case Marker::Below1000:
        return "<1000";
    case Marker::Above896000:
        return ">896000";
    }
    return {};
}

} // namespace fees
