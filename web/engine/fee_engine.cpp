// The fee rules as the page calls them: one calculation on two field texts,
// handed in as UTF-16 exactly as the browser holds them, and the four texts
// of its result and its warning handed back as UTF-8 with their lengths, so
// that the page shows and says what the desktop's fields and explanations do.
// The other-fees calculator's one call takes its texts as UTF-8 (the page
// encodes them, as the native side's UTF-8 request does) and hands back its
// five texts alike.
#include "fees/calculation.h"
#include "fees/other_fees.h"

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

// The last other-fee result, and where its texts start and how long they
// are: amount, fee, explanation, warning, error.
fees::OtherFeeResult lastOtherResult;
std::array<std::uint32_t, 10> lastOtherSpans;

void otherSpanOf(std::size_t index, const std::string &text)
{
    lastOtherSpans[2 * index] = std::uint32_t(reinterpret_cast<std::uintptr_t>(text.data()));
    lastOtherSpans[2 * index + 1] = std::uint32_t(text.size());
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

// kind: a fee kind's id; halving: 0 none, 1 mediation, 2 simplified,
// 3 counterclaim, as fees::Halving; instance: 0 first, 1 appeal, 2 retrial,
// as fees::Instance. Every text is UTF-8 with its length in bytes.
EMSCRIPTEN_KEEPALIVE const std::uint32_t *tessivar_other_fee(
    const char *kind, std::size_t kindLength, int reverse, const char *amount,
    std::size_t amountLength, const char *fee, std::size_t feeLength, const char *local,
    std::size_t localLength, int halving, int instance, const char *previous,
    std::size_t previousLength)
{
    fees::OtherFeeRequest request;
    request.kind = {kind, kindLength};
    request.reverse = reverse != 0;
    request.amount = {amount, amountLength};
    request.fee = {fee, feeLength};
    request.localFee = {local, localLength};
    request.halving = static_cast<fees::Halving>(halving);
    request.instance = static_cast<fees::Instance>(instance);
    request.previousAmount = {previous, previousLength};
    lastOtherResult = fees::calculateOtherFee(request);
    otherSpanOf(0, lastOtherResult.amount);
    otherSpanOf(1, lastOtherResult.fee);
    otherSpanOf(2, lastOtherResult.explanation);
    otherSpanOf(3, lastOtherResult.warning);
    otherSpanOf(4, lastOtherResult.error);
    return lastOtherSpans.data();
}

} // extern "C"
