#include "calculator_page_descriptor.h"

namespace tessivar {

namespace {

using enum PageControl;

constexpr std::array<CalculatorPageDescriptor, 4> pages{{
    {
        .feeKind = fees::FeeKind::Divorce,
        .key = "divorce",
        .tabCaption = "离婚案件",
        .tabDescription = "离婚案件受理费：由标的计算，或由费用反算标的",
        .frameName = "Frame1",
        .amountCaption = {"Label12", "诉讼  标的："},
        .feeCaption = {"Label11", "案件受理费："},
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
        .key = "property",
        .tabCaption = "财产案件",
        .tabDescription = "财产案件受理费：由标的计算，或由费用反算标的",
        .frameName = "Frame6",
        .amountCaption = {"Label1", "诉讼  标的："},
        .feeCaption = {"Label2", "案件受理费："},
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
        .key = "enforcement",
        .tabCaption = "执行案件",
        .tabDescription = "申请执行费：由标的计算，或由费用反算标的",
        .frameName = "Frame2",
        .amountCaption = {"Label8", "执行  标的："},
        .feeCaption = {"Label7", "执  行  费："},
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
        .key = "preservation",
        .tabCaption = "诉讼保全",
        .tabDescription = "申请保全费：由标的计算，或由费用反算标的",
        .frameName = "Frame3",
        .amountCaption = {"Label9", "保全  标的："},
        .feeCaption = {"Label13", "保  全  费："},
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

} // namespace

std::span<const CalculatorPageDescriptor> calculatorPages()
{
    return pages;
}

} // namespace tessivar
