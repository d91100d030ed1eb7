#pragma once

#include "field_value.h"

// The fee schedules, one source file each. A forward function gives the fee
// of an amount, a reverse function the amount behind a fee. Every +, -, * and
// / is one double operation, in the order the regulation's formula is read.
namespace fees {

[[nodiscard]] FieldValue divorceFee(double amount);
[[nodiscard]] FieldValue divorceAmount(double fee);

[[nodiscard]] FieldValue propertyFee(double amount);
[[nodiscard]] FieldValue propertyAmount(double fee);

[[nodiscard]] FieldValue enforcementFee(double amount);
[[nodiscard]] FieldValue enforcementAmount(double fee);

[[nodiscard]] FieldValue preservationFee(double amount);
[[nodiscard]] FieldValue preservationAmount(double fee);

} // namespace fees
