#pragma once

#include "fees/calculation.h"

#include <array>
#include <span>

namespace tessivar {

// The controls every calculator page has, to name a page's focus order.
enum class PageControl {
    AmountField,
    FeeField,
    CalculateButton,
    ReverseButton,
    ExitButton,
};

struct NamedText
{
    const char *name;
    const char *text; // UTF-8
};

// What tells one calculator page from another: the fee it computes, the
// names and captions of its controls and its keyboard focus order.
struct CalculatorPageDescriptor
{
    fees::FeeKind feeKind;
    const char *key; // the page's name in test and benchmark tools
    const char *tabCaption;
    const char *tabDescription;
    const char *frameName;
    NamedText amountCaption;
    NamedText feeCaption;
    const char *amountField;
    const char *feeField;
    const char *calculateButton;
    const char *reverseButton;
    const char *exitButton;
    int exitButtonIndex = -1; // element of a shared exit control array, or -1
    const char *footer;
    std::array<PageControl, 5> focusOrder;
};

// The four calculator pages, in tab order.
[[nodiscard]] std::span<const CalculatorPageDescriptor> calculatorPages();

} // namespace tessivar
