// The fee rules as the page calls them: one calculation on two field texts,
// handed in as UTF-16 exactly as the browser holds them, and the four texts
// of its result and its warning handed back as UTF-8 with their lengths, so
// that the page shows and says what the desktop's fields and explanations do.
#include "fees/calculation.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The last result, kept until the next calculation: the page copies its
// texts out before it calculates again.
fees::FieldTexts lastResult;

// Where each text of the last result starts and how many bytes it has:
// amount, fee, amount explanation, fee explanation, warning.
std::array<std::uint32_t, 10> lastResultSpans;

void spanOf(std::size_t index, const std::string &text)
{
    lastResultSpans[2 * index] = std::uint32_t(reinterpret_cast<std::uintptr_t>(text.data()));
    lastResultSpans[2 * index + 1] = std::uint32_t(text.size());
}

} // namespace

extern "C" {

// kind: 0 divorce, 1 property, 2 enforcement, 3 preservation, as fees::FeeKind;
// reverse: 0 for the fee from the amount, 1 for the amount from the fee.
EMSCRIPTEN_KEEPALIVE const std::uint32_t *tessivar_calculate(int kind, int reverse,
                                                             const char16_t *amount,
                                                             std::size_t amountLength,
                                                             const char16_t *fee,
                                                             std::size_t feeLength)
{
    lastResult = fees::calculate(static_cast<fees::FeeKind>(kind),
                                 reverse ? fees::Direction::Reverse : fees::Direction::Forward,
                                 {amount, amountLength}, {fee, feeLength});
    spanOf(0, lastResult.amount);
    spanOf(1, lastResult.fee);
    spanOf(2, lastResult.amountExplanation);
    spanOf(3, lastResult.feeExplanation);
    spanOf(4, lastResult.warning);
    return lastResultSpans.data();
}

} // extern "C"
