// The fee rules as the page calls them: one calculation on two field texts,
// handed in as UTF-16 exactly as the browser holds them, and the four texts
// of its result and its warning handed back as UTF-8 with their lengths, so
// that the page shows and says what the desktop's fields and explanations do.
// The other-fees calculator's one call takes its texts as UTF-8 (the page
// encodes them, as the native side's UTF-8 request does) and hands back its
// five texts alike. The reader of amounts as people write them takes a
// field's text in UTF-16 as the calculation does and hands back its three.
// Adding a claim takes UTF-8 texts and hands back two.
#include "fees/calculation.h"
#include "fees/claim_sum.h"
#include "fees/other_fees.h"
#include "fees/written_amount.h"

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

// The last other-fee result, and where its texts start and how long they
// are: amount, fee, explanation, warning, error.
fees::OtherFeeResult lastOtherResult;
std::array<std::uint32_t, 10> lastOtherSpans;

// The last reading of an amount, and its texts' spans: text, note, error.
fees::AmountReading lastReading;
std::array<std::uint32_t, 6> lastReadingSpans;

// The last sum of claims, and its texts' spans: total, error.
fees::ClaimSum lastSum;
std::array<std::uint32_t, 4> lastSumSpans;

template<std::size_t size>
void spanOf(std::array<std::uint32_t, size> &spans, std::size_t index, const std::string &text)
{
    spans[2 * index] = std::uint32_t(reinterpret_cast<std::uintptr_t>(text.data()));
    spans[2 * index + 1] = std::uint32_t(text.size());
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
    spanOf(lastResultSpans, 0, lastResult.amount);
    spanOf(lastResultSpans, 1, lastResult.fee);
    spanOf(lastResultSpans, 2, lastResult.amountExplanation);
    spanOf(lastResultSpans, 3, lastResult.feeExplanation);
    spanOf(lastResultSpans, 4, lastResult.warning);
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
    spanOf(lastOtherSpans, 0, lastOtherResult.amount);
    spanOf(lastOtherSpans, 1, lastOtherResult.fee);
    spanOf(lastOtherSpans, 2, lastOtherResult.explanation);
    spanOf(lastOtherSpans, 3, lastOtherResult.warning);
    spanOf(lastOtherSpans, 4, lastOtherResult.error);
    return lastOtherSpans.data();
}

// One field's text as typed, in UTF-16: what the calculation is to read, the
// note that says how it was read, or why it is not an amount.
EMSCRIPTEN_KEEPALIVE const std::uint32_t *tessivar_read_amount(const char16_t *text, std::size_t length)
{
    lastReading = fees::readWrittenAmount({text, length});
    spanOf(lastReadingSpans, 0, lastReading.text);
    spanOf(lastReadingSpans, 1, lastReading.note);
    spanOf(lastReadingSpans, 2, lastReading.error);
    return lastReadingSpans.data();
}

// A total so far plus one claim read by tessivar_read_amount, named as the
// page names it; every text UTF-8 with its length in bytes.
EMSCRIPTEN_KEEPALIVE const std::uint32_t *tessivar_add_claim(const char *total, std::size_t totalLength,
                                                             const char *claim, std::size_t claimLength,
                                                             const char *name, std::size_t nameLength)
{
    lastSum = fees::addClaim({total, totalLength}, {claim, claimLength}, {name, nameLength});
    spanOf(lastSumSpans, 0, lastSum.total);
    spanOf(lastSumSpans, 1, lastSum.error);
    return lastSumSpans.data();
}

} // extern "C"
