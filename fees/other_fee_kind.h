#pragma once

#include "breakdown.h"

#include <span>
#include <string_view>

// How the data describes a fee kind of 第十三条 or 第十四条 (texts/texts.json,
// made into fee_kinds_data.h by texts/make_fee_kinds_header.py).
namespace fees {

// A cumulative scale: `base` for an amount up to `upTo`, and each share of
// the amount above a bracket's bound at its rate.
struct FeeScale
{
    long long base;
    long long upTo;
    std::span<const ShareBracket> shares;
};

struct OtherFeeKind
{
    std::string_view id;
    std::string_view group;   // 案件受理费, 申请费, 海事案件申请费
    std::string_view article; // 第十三条
    std::string_view item;    // 第（二）项第1目
    std::string_view name;
    std::string_view fullName;       // as the regulation words it
    std::string_view amountName;     // what the amount is; empty: the kind takes none
    std::string_view amountOptional; // when the amount may be left empty; empty: it may not
    long long perCaseFrom = 0;       // a fee per case, fixed or within a range; 0: none
    long long perCaseTo = 0;
    bool localStandard = false; // the provinces fix the figure within the range (第十三条末款)
    const FeeScale *scale = nullptr;
    long long shareNumerator = 1; // the kind pays this share of its scale
    long long shareDenominator = 1;
    long long cap = 0; // at most this; 0: no cap
    bool acceptanceFee = false;
};

} // namespace fees
