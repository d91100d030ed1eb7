// Acceptance fee of a divorce case that divides property: a fixed fee per
// case, plus a share of the property above a threshold. The fixed fee is
// added before rounding, and the reverse amount is left unrounded.
#include "number_text.h"
#include "schedules.h"

namespace fees {

namespace {

constexpr double threshold = 200000;
constexpr double fixedFee = 100;
constexpr double rate = 0.005;

// A fee of no more than the fixed fee comes from any amount up to the threshold.
constexpr Marker upToThreshold{"<200000"};

} // namespace

FieldValue divorceFee(double amount)
{
    if (amount <= threshold)
        return fixedFee;
    return roundHalfEven((amount - threshold) * rate + fixedFee);
}

FieldValue divorceAmount(double fee)
{
    if (fee <= fixedFee)
        return upToThreshold;
    return (fee - fixedFee) / rate + threshold;
}

} // namespace fees
