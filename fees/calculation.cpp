#include "calculation.h"

#include "number_text.h"
#include "schedules.h"

namespace fees {

namespace {

struct Schedule
{
    FieldValue (*feeOf)(double amount);
    FieldValue (*amountOf)(double fee);
};

Schedule scheduleFor(FeeKind kind)
{
    switch (kind) {
    case FeeKind::Divorce:
        return {divorceFee, divorceAmount};
    case FeeKind::Property:
        return {propertyFee, propertyAmount};
    case FeeKind::Enforcement:
        return {enforcementFee, enforcementAmount};
    case FeeKind::Preservation:
        return {preservationFee, preservationAmount};
    }
    return {propertyFee, propertyAmount}; // not reached: every kind is listed
}

} // namespace

FieldTexts calculate(FeeKind kind, Direction direction,
                     std::u16string_view amountText, std::u16string_view feeText)
{
    FieldValue amount = parseField(amountText);
    FieldValue fee = parseField(feeText);

    const Schedule schedule = scheduleFor(kind);
    if (direction == Direction::Forward)
        fee = schedule.feeOf(std::get<double>(amount));
    else
        amount = schedule.amountOf(std::get<double>(fee));

    return {displayField(amount), displayField(fee)};
}

} // namespace fees
