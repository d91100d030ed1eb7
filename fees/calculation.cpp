#include "calculation.h"

#include "number_text.h"
#include "schedules.h"
#include "unread_text.h"

#include <utility>
#include <vector>

namespace fees {

namespace {

struct Schedule
{
    const char *feeNoun;
    const char *leastFeeNote; // what the least fee depends on, where it is the page's own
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
        return {"案件受理费", "（本页每件按 100元计；各地每件50元至300元）", divorceFee, divorceAmount, divorceBreakdown, divorceAmountExplanation, nullptr};
    case FeeKind::Property:
        return {"案件受理费", "", propertyFee, propertyAmount, propertyBreakdown, propertyAmountExplanation, nullptr};
    case FeeKind::Enforcement:
        return {"执行费", "", enforcementFee, enforcementAmount, enforcementBreakdown, enforcementAmountExplanation,
                nullptr};
    case FeeKind::Preservation:
        return {"保全费", "", preservationFee, preservationAmount, preservationBreakdown, preservationAmountExplanation,
                preservationFeeWarning};
    }
    return {"案件受理费", "", propertyFee, propertyAmount, propertyBreakdown, propertyAmountExplanation, nullptr}; // not reached: every kind is listed
}

// What a reverse calculation must say beside the amount: that no schedule
// charges a fee below its least (a blank field reads as 0), that a number
// written for a fee that small stands for every amount up to it, and the
// schedule's own warning.
std::vector<std::string> reverseWarnings(const Schedule &schedule, double fee, const FieldValue &amount,
                                         const std::string &amountExplanation)
{
    std::vector<std::string> warnings;
    const double least = std::get<double>(schedule.feeOf(0));
    if (fee < least) {
        warnings.push_back(std::string(schedule.feeNoun) + "最少为 " + displayField(least) + "元"
                           + schedule.leastFeeNote + "，"
                           + (fee < 0 ? "负数" : "这一数额") + "不会出现。");
    }
    if (fee <= least && std::holds_alternative<double>(amount) && !amountExplanation.empty())
        warnings.push_back(amountExplanation);
    if (schedule.feeWarning) {
        if (std::string own = schedule.feeWarning(fee); !own.empty())
            warnings.push_back(std::move(own));
    }
    return warnings;
}

// The warnings said with the result; an explanation ends with each it does
// not hold already, so that whoever reads or copies it is warned too.
std::string sayWarnings(const std::vector<std::string> &warnings, std::string &explanation)
{
    std::string said;
    for (const std::string &warning : warnings) {
        said += (said.empty() ? "" : " ") + warning;
        if (!explanation.empty() && explanation.find(warning) == std::string::npos)
            explanation += "\n" + warning;
    }
    return said;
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
        if (amountNumber < 0) {
            shown.warning = sayWarnings({"标的为负数，没有这样的标的；本页照公式计算，得出的是最低一档的费用 "
                                         + displayField(fee) + "元。"},
                                        shown.feeExplanation);
        }
    } else {
        amount = schedule.amountOf(std::get<double>(fee));
    }
    shown.amount = displayField(amount);
    shown.fee = displayField(fee);

    if (direction == Direction::Reverse && explainable(std::get<double>(fee))) {
        const auto *number = std::get_if<double>(&amount);
        if (!number || explainable(*number))
            shown.amountExplanation = schedule.explainAmount(std::get<double>(fee), shown.amount);
    }
    if (direction == Direction::Reverse) {
        shown.warning = sayWarnings(
            reverseWarnings(schedule, std::get<double>(fee), amount, shown.amountExplanation),
            shown.amountExplanation);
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
