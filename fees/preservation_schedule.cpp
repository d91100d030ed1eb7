// Application fee for preservation measures: two brackets and a cap on the
// whole fee. The steps run in the order the regulation lists them, each as a
// test of its own, so a later step may replace what an earlier one gave.
#include "number_text.h"
#include "schedules.h"

namespace fees {

namespace {

constexpr double minimumFee = 30;
constexpr double minimumFeeUpTo = 1000;

constexpr double firstRate = 0.01;
constexpr double firstMultiplier = 100; // the reverse of firstRate
constexpr double secondAbove = 100000;
constexpr double secondBaseFee = 1020;
constexpr double secondRate = 0.005;
constexpr double secondMultiplier = 200; // the reverse of secondRate

constexpr double feeCap = 5000; // reached from 896000 up
constexpr double feeCapFrom = 896000;

// The minimum fee comes from any amount up to its bound; the cap from any
// amount from feeCapFrom up.
constexpr Marker upToMinimumFeeBound{"<1000"};
constexpr Marker fromFeeCapBound{">896000"};

// The second bracket starts where the first ends, and the cap is where the
// second reaches it.
static_assert(minimumFee + (secondAbove - minimumFeeUpTo) * firstRate == secondBaseFee);
static_assert(secondBaseFee + (feeCapFrom - secondAbove) * secondRate == feeCap);
static_assert(firstRate * firstMultiplier == 1 && secondRate * secondMultiplier == 1);

} // namespace

FieldValue preservationFee(double amount)
{
    double fee = 0;
    if (amount <= minimumFeeUpTo)
        fee = minimumFee;
    if (amount > minimumFeeUpTo && amount <= secondAbove)
        fee = roundHalfEven((amount - minimumFeeUpTo) * firstRate) + minimumFee;
    if (amount > secondAbove)
        fee = roundHalfEven((amount - secondAbove) * secondRate) + secondBaseFee;
    if (fee > feeCap)
        fee = feeCap;
    return fee;
}

FieldValue preservationAmount(double fee)
{
    FieldValue amount = 0.0;
    if (fee <= minimumFee)
        amount = upToMinimumFeeBound;
    if (fee > minimumFee && fee <= secondBaseFee)
        amount = roundHalfEven((fee - minimumFee) * firstMultiplier) + minimumFeeUpTo;
    if (fee > secondBaseFee)
        amount = roundHalfEven((fee - secondBaseFee) * secondMultiplier) + secondAbove;
    if (fee == feeCap)
        amount = fromFeeCapBound;
    // No cap here: a fee above it gives the amount the uncapped bracket needs.
    return amount;
}

} // namespace fees
