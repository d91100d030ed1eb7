#pragma once

#include "breakdown.h"
#include "field_value.h"

#include <optional>
#include <string>

// The fee schedules, one source file each. A forward function gives the fee
// of an amount, a reverse function the amount behind a fee. Every +, -, * and
// / is one double operation, in the order the regulation's formula is read.
//
// Beside them, each schedule explains its results: a breakdown gives the
// regulation's cumulative reckoning of an amount's fee (none for an amount a
// field cannot show exactly), and an amount explanation says how the reverse
// function reached the amount it gave, shown as amountShown, from a fee.
namespace fees {

[[nodiscard]] FieldValue divorceFee(double amount);
[[nodiscard]] FieldValue divorceAmount(double fee);
[[nodiscard]] std::optional<FeeBreakdown> divorceBreakdown(double amount);
[[nodiscard]] std::string divorceAmountExplanation(double fee, const std::string &amountShown);

[[nodiscard]] FieldValue propertyFee(double amount);
[[nodiscard]] FieldValue propertyAmount(double fee);
[[nodiscard]] std::optional<FeeBreakdown> propertyBreakdown(double amount);
[[nodiscard]] std::string propertyAmountExplanation(double fee, const std::string &amountShown);

[[nodiscard]] FieldValue enforcementFee(double amount);
[[nodiscard]] FieldValue enforcementAmount(double fee);
[[nodiscard]] std::optional<FeeBreakdown> enforcementBreakdown(double amount);
[[nodiscard]] std::string enforcementAmountExplanation(double fee, const std::string &amountShown);

[[nodiscard]] FieldValue preservationFee(double amount);
[[nodiscard]] FieldValue preservationAmount(double fee);
[[nodiscard]] std::optional<FeeBreakdown> preservationBreakdown(double amount);
[[nodiscard]] std::string preservationAmountExplanation(double fee, const std::string &amountShown);
// What a user must be told of a fee the schedule never charges (above its
// cap), whatever else explains the amount reckoned from it; empty otherwise.
[[nodiscard]] std::string preservationFeeWarning(double fee);

} // namespace fees
