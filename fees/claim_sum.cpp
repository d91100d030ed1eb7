/*
 * Adds one claim to a running total in exact decimals, and gives back either the new total or an
 * error.
 */
#include "claim_sum.h"

#include "exact_decimal.h"
#include "plain_amount.h"

namespace fees {

namespace {

const ExactDecimal limit = ExactDecimal::whole(1000000000000000); // 10^15

} // namespace

ClaimSum addClaim(std::string_view total, std::string_view claim, std::string_view name)
{
    const PlainAmount part = readPlainAmount(claim, name);
    if (!part.value)
        return {{}, part.blank() ? std::string(name) + "没有填写" : part.error};
    const PlainAmount sofar = readPlainAmount(total, "合计");
    if (!sofar.error.empty())
        return {{}, sofar.error};
    // A total with neither value nor error counts as 0, so the first claim starts the sum.
    const ExactDecimal sum = sofar.value.value_or(ExactDecimal()) + *part.value;
    if (!sum.isExact() || sum >= limit)
        return {{}, "各项合计过大：本页计算不足1000万亿元的数额"};
    return {sum.text(), {}};
}

} // namespace fees
