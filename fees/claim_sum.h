#pragma once

#include <string>
#include <string_view>

namespace fees {

// Several claims of one case (本金, 利息, 违约金 …) added into the amount
// its fee is reckoned on, in exact decimals: what the browser edition's
// lines of claims add up to.
struct ClaimSum
{
    std::string total; // plain digits, no trailing zeros; empty where there is an error
    std::string error; // names the claim, or says the total is too large
};

// total (plain digits, "" for none yet) plus claim, the text the reader of
// written amounts gave for it. A claim must be an amount to the fen that is
// not negative ("利息不能是负数", named as `name`); the total stays below
// 10^15 yuan, as every amount the page reckons with.
[[nodiscard]] ClaimSum addClaim(std::string_view total, std::string_view claim, std::string_view name);

} // namespace fees
