/*
 * Holds the fixed table that describes the four calculator pages: the fee kind, the captions, the
 * names of the controls and the order of those controls. Callers get a read-only view of it.
 */
#include "calculator_page_descriptor.h"

namespace tessivar {

namespace {

using enum PageControl;

// The array's size is part of its type, so a new page needs the 4 raised too. Each page lists all
// five controls once with ExitButton last, but the order of the others differs between pages.
// Three pages share the name Command10 and differ in the number after it.
constexpr std::array<CalculatorPageDescriptor, 4> pages{{
    {
        fees::FeeKind::Divorce, "divorce", "离婚案件",
        "离婚案件受理费：由标的计算，或由费用反算标的",
        "Frame1",
        {"Label12", "诉讼  标的："}, {"Label11", "案件受理费："},
        "Text12", "Text11", "Command6", "Command5", "Command9", -1, "Label3",
        {ReverseButton, CalculateButton, FeeField, AmountField, ExitButton},
    },
    {
        fees::FeeKind::Property, "property", "财产案件",
        "财产案件受理费：由标的计算，或由费用反算标的",
        "Frame6",
        {"Label1", "诉讼  标的："}, {"Label2", "案件受理费："},
        "Text1", "Text2", "Command1", "Command2", "Command10", 0, "Label4",
        {AmountField, FeeField, CalculateButton, ReverseButton, ExitButton},
    },
    {
        fees::FeeKind::Enforcement, "enforcement", "执行案件",
        "申请执行费：由标的计算，或由费用反算标的",
        "Frame2",
        {"Label8", "执行  标的："}, {"Label7", "执  行  费："},
        "Text8", "Text7", "Command4", "Command3", "Command10", 1, "Label5",
        {ReverseButton, CalculateButton, FeeField, AmountField, ExitButton},
    },
    {
        fees::FeeKind::Preservation, "preservation", "诉讼保全",
        "申请保全费：由标的计算，或由费用反算标的",
        "Frame3",
        {"Label9", "保全  标的："}, {"Label13", "保  全  费："},
        "Text9", "Text13", "Command7", "Command8", "Command10", 2, "Label6",
        {AmountField, FeeField, CalculateButton, ReverseButton, ExitButton},
    },
}};

} // namespace

std::span<const CalculatorPageDescriptor> calculatorPages()
{
    // The table has static storage, so the span stays valid for the whole run.
    return pages;
}

} // namespace tessivar
