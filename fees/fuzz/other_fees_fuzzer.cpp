// Any text into every field of the other-fees calculator, for every kind and
// setting. Checks what must hold of every calculation, not only that it does
// not crash: a refusal carries nothing else; a fee is a sum to the fen or a
// range of two, with its reckoning; an amount read or reckoned is a sum to
// the fen.
// Input: a byte choosing the kind, a byte choosing the direction, halving and
// instance, then the amount, fee, local figure and former amount as UTF-8,
// separated by NUL bytes.
#include "fees/other_fees.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, std::string_view text)
{
    std::fprintf(stderr, "invariant broken: %s: \"%.*s\"\n", what, int(text.size()), text.data());
    std::abort();
}

bool isSum(std::string_view text)
{
    static const std::regex sum("(0|[1-9][0-9]*)(\\.[0-9]?[1-9])?");
    return std::regex_match(text.begin(), text.end(), sum);
}

bool isFee(std::string_view text)
{
    const std::size_t to = text.find("至");
    if (to == std::string_view::npos)
        return isSum(text);
    return isSum(text.substr(0, to)) && isSum(text.substr(to + std::string_view("至").size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto kinds = fees::otherFeeKinds();
    const fees::OtherFeeKindInfo &kind = kinds[data[0] % kinds.size()];
    const std::uint8_t settings = data[1];
    std::vector<std::string> fields(4);
    std::size_t field = 0;
    for (std::size_t i = 2; i < size; ++i) {
        if (data[i] == 0 && field + 1 < fields.size())
            ++field;
        else
            fields[field] += char(data[i]);
    }
    constexpr std::array halvings{fees::Halving::None, fees::Halving::Mediation, fees::Halving::Simplified,
                                  fees::Halving::Counterclaim};
    constexpr std::array instances{fees::Instance::First, fees::Instance::Appeal, fees::Instance::Retrial};
    const bool reverse = settings & 1;
    const fees::OtherFeeResult result = fees::calculateOtherFee(
        {kind.id, reverse, fields[0], fields[1], fields[2], halvings[(settings >> 1) % 4],
         instances[(settings >> 3) % 3], fields[3]});
    if (!result.error.empty()) {
        if (!result.fee.empty() || !result.amount.empty() || !result.explanation.empty() || !result.warning.empty())
            fail("a refusal carries a figure", result.error);
        return 0;
    }
    if (!isFee(result.fee))
        fail("the fee is not a sum to the fen", result.fee);
    if (result.explanation.empty())
        fail("a figure without its reckoning", result.fee);
    if (reverse && !isSum(result.amount))
        fail("the amount reckoned is not a sum to the fen", result.amount);
    if (!reverse && !result.amount.empty() && !isSum(result.amount))
        fail("the amount read is not a sum to the fen", result.amount);
    return 0;
}
