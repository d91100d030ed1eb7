#pragma once

#include <string>
#include <string_view>

namespace fees {

// A sum of money as people write it in China, read for the browser edition:
// "1,500,000", "1 500 000", "150万", "12.5万", "1.2亿", "3亿5000万",
// "￥150000", "人民币150000元整", and Chinese numerals as complaints and
// judgments write them ("壹拾伍万元整", "一百二十万零五百元", "贰仟元",
// "叁万元伍角"). The window reads its fields by its own rules; this is not
// used there.
struct AmountReading
{
    // What the calculation reads: the text as typed where it is already a
    // plain number (or a marker the page wrote), else the amount in plain
    // digits. Empty where there is an error.
    std::string text;
    // "读作 1500000元" where the text was rewritten; else empty.
    std::string note;
    // Why the text is not read as an amount, worded to follow the field's
    // name ("诉讼标的" + "不是金额：…"); else empty.
    std::string error;
};

// Texts in UTF-16 as the browser holds them. A blank text, a text that is
// not an amount, an ambiguous one ("1,50,000", "一万五") and an amount of
// 10^15 yuan or more are refused.
[[nodiscard]] AmountReading readWrittenAmount(std::u16string_view typed);

} // namespace fees
