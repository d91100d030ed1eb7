#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fees {

// What a field's explanation says first when the parse did not read the
// field's text whole: what it read, what it left and why, in UTF-8, e.g.
// "读入 1；“,500,000” 未计入：数字中不能有逗号或“万”。". valueShown is the text
// the field is rewritten with, readEnd where the reading stopped. Empty when
// nothing but blanks and a final "元" was left: they change nothing. A long
// remainder is quoted by its start. A marker a reverse calculation wrote is
// named as the range it is, read as 0.
[[nodiscard]] std::string unreadTextNote(std::u16string_view text, std::size_t readEnd,
                                         std::string_view valueShown);

} // namespace fees
