/*
 * Keeps a compile-time table with one entry per calculator page and hands it out as a read-only
 * span. An entry joins a fee kind and its generated texts to the object names and focus order that
 * CalculatorPage copies and builds its widgets from. The order of entries matters, so a check
 * during compilation compares their keys with the generated list and stops the build where the two
 * differ.
 */
#include "calculator_page_descriptor.h"

#include "texts/ui_texts.h" // generated from texts/texts.json

#include <algorithm>
#include <string_view>

namespace tessivar {

namespace {

using enum PageControl;
namespace calculator = texts::calculator;

// Designated initialisers must follow the order in which the struct declares its fields. The first
// entry leaves out exitButtonIndex and so keeps -1, for which CalculatorPage sets no "index"
// property; the other three share the name "Command10" and are told apart by 0, 1 and 2. Each
// focusOrder names all five controls once: CalculatorPage also unites their rectangles to keep an
// explanation clear of them, so a control left out would not be counted.
constexpr std::array<CalculatorPageDescriptor, 4> pages{{
    {
        .feeKind = fees::FeeKind::Divorce,
        .key = calculator::divorce.key,
        .tabCaption = calculator::divorce.tabCaption,
        .tabDescription = calculator::divorce.tabDescription,
        .frameName = "Frame1",
        .amountCaption = {"Label12", calculator::divorce.amountCaption},
        .feeCaption = {"Label11", calculator::divorce.feeCaption},
        .amountField = "Text12",
        .feeField = "Text11",
        .calculateButton = "Command6",
        .reverseButton = "Command5",
        .exitButton = "Command9",
        .footer = "Label3",
        .focusOrder = {ReverseButton, CalculateButton, FeeField, AmountField, ExitButton},
    },
    {
        .feeKind = fees::FeeKind::Property,
        .key = calculator::property.key,
        .tabCaption = calculator::property.tabCaption,
        .tabDescription = calculator::property.tabDescription,
        .frameName = "Frame6",
        .amountCaption = {"Label1", calculator::property.amountCaption},
        .feeCaption = {"Label2", calculator::property.feeCaption},
        .amountField = "Text1",
        .feeField = "Text2",
        .calculateButton = "Command1",
        .reverseButton = "Command2",
        .exitButton = "Command10",
        .exitButtonIndex = 0,
        .footer = "Label4",
        .focusOrder = {AmountField, FeeField, CalculateButton, ReverseButton, ExitButton},
    },
    {
        .feeKind = fees::FeeKind::Enforcement,
        .key = calculator::enforcement.key,
        .tabCaption = calculator::enforcement.tabCaption,
        .tabDescription = calculator::enforcement.tabDescription,
        .frameName = "Frame2",
        .amountCaption = {"Label8", calculator::enforcement.amountCaption},
        .feeCaption = {"Label7", calculator::enforcement.feeCaption},
        .amountField = "Text8",
        .feeField = "Text7",
        .calculateButton = "Command4",
        .reverseButton = "Command3",
        .exitButton = "Command10",
        .exitButtonIndex = 1,
        .footer = "Label5",
        .focusOrder = {ReverseButton, CalculateButton, FeeField, AmountField, ExitButton},
    },
    {
        .feeKind = fees::FeeKind::Preservation,
        .key = calculator::preservation.key,
        .tabCaption = calculator::preservation.tabCaption,
        .tabDescription = calculator::preservation.tabDescription,
        .frameName = "Frame3",
        .amountCaption = {"Label9", calculator::preservation.amountCaption},
        .feeCaption = {"Label13", calculator::preservation.feeCaption},
        .amountField = "Text9",
        .feeField = "Text13",
        .calculateButton = "Command7",
        .reverseButton = "Command8",
        .exitButton = "Command10",
        .exitButtonIndex = 2,
        .footer = "Label6",
        .focusOrder = {AmountField, FeeField, CalculateButton, ReverseButton, ExitButton},
    },
}};

// texts/texts.json lists the pages in tab order for the browser edition too.
consteval bool inTextsTabOrder()
{
    // Ranges of different length are unequal too, so a page present on one side only also fails
    // the check.
    return std::ranges::equal(pages, texts::calculatorsInTabOrder,
                              [](const CalculatorPageDescriptor &page, const texts::CalculatorTexts *listed) {
                                  // The string_view makes this compare characters; two plain char
                                  // pointers would compare addresses.
                                  return std::string_view(page.key) == listed->key;
                              });
}
static_assert(inTextsTabOrder(), "texts/texts.json lists the calculators in another order than the tabs");

} // namespace

// The span points into static storage, so pointers to its entries stay valid for the whole run.
std::span<const CalculatorPageDescriptor> calculatorPages()
{
    return pages;
}

} // namespace tessivar
