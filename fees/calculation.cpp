#include "calculation.h"

#include "number_text.h"
#include "schedules.h"
#include "unread_text.h"

namespace fees {

namespace {

struct Schedule
{
    FieldValue (*feeOf)(double amount);
    FieldValue (*amountOf)(double fee);
    std::optional<FeeBreakdown> (*breakdownOf)(double amount);
    std::string (*explainAmount)(double fee, const std::string &amountShown);
    std::string (*feeWarning)(double fee); // none where every fee can occur
};

Schedule scheduleFor(FeeKind kind)
{
    switch (kind) {
    case FeeKind::Divorce:
        return {divorceFee, divorceAmount, divorceBreakdown, divorceAmountExplanation, nullptr};
    case FeeKind::Property:
        return {propertyFee, propertyAmount, propertyBreakdown, propertyAmountExplanation, nullptr};
    case FeeKind::Enforcement:
        return {enforcementFee, enforcementAmount, enforcementBreakdown, enforcementAmountExplanation,
                nullptr};
    case FeeKind::Preservation:
        return {preservationFee, preservationAmount, preservationBreakdown, preservationAmountExplanation,
                preservationFeeWarning};
    }
    return {propertyFee, propertyAmount, propertyBreakdown, propertyAmountExplanation, nullptr}; // not reached: every kind is listed
}

} // namespace

FieldTexts calculate(FeeKind kind, Direction direction,
                     std::u16string_view amountText, std::u16string_view feeText)
{
    const FieldReading amountRead = readField(amountText);
    const FieldReading feeRead = readField(feeText);
    FieldValue amount = amountRead.value;
    FieldValue fee = feeRead.value;

    const Schedule schedule = scheduleFor(kind);
    FieldTexts shown;
    if (direction == Direction::Forward) {
        const double amountNumber = std::get<double>(amount);
        fee = schedule.feeOf(amountNumber);
        if (const auto breakdown = schedule.breakdownOf(amountNumber))
            shown.feeExplanation = feeExplanation(*breakdown, std::get<double>(fee));
    } else {
        amount = schedule.amountOf(std::get<double>(fee));
        if (schedule.feeWarning)
            shown.warning = schedule.feeWarning(std::get<double>(fee));
    }
    shown.amount = displayField(amount);
    shown.fee = displayField(fee);

    if (direction == Direction::Reverse && explainable(std::get<double>(fee))) {
        const auto *number = std::get_if<double>(&amount);
        if (!number || explainable(*number))
            shown.amountExplanation = schedule.explainAmount(std::get<double>(fee), shown.amount);
    }

    // The field the calculation read its input from, if not read whole, says
    // so, whatever else is or is not explained.
    if (direction == Direction::Forward)
        shown.amountExplanation = unreadTextNote(amountText, amountRead.end, shown.amount);
    else
        shown.feeExplanation = unreadTextNote(feeText, feeRead.end, shown.fee);
    return shown;
}

} // namespace fees
