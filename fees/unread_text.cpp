#include "unread_text.h"

#include "field_value.h"
#include "number_text.h"

#include <algorithm>

namespace fees {

namespace {

// Characters of the remainder quoted before it is cut short with "…".
constexpr std::size_t quotedCharacters = 20;

std::size_t skipBlanks(std::u16string_view text, std::size_t from)
{
    while (from < text.size() && isFieldBlank(text[from]))
        ++from;
    return from;
}

// Only blanks, or blanks around one "元": the unit the fields are in.
bool harmless(std::u16string_view rest)
{
    std::size_t at = skipBlanks(rest, 0);
    if (at < rest.size() && rest[at] == u'元')
        at = skipBlanks(rest, at + 1);
    return at == rest.size();
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A character as the quote shows it: blanks as spaces, so that the quote
// stays on one line; a control character, a line or paragraph separator, a
// direction override or isolate (which would turn the text after the quote
// around) and a lone surrogate as U+FFFD.
char32_t quotable(char32_t c)
{
    if (c == U'\t' || c == U'\n')
        return U' ';
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    const bool separator = c == 0x2028 || c == 0x2029;
    const bool direction = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return control || separator || direction || surrogate ? U'\uFFFD' : c;
}

// The remainder in quotes, up to quotedCharacters of it.
std::string quoted(std::u16string_view rest)
{
    std::string text = "“";
    std::size_t at = 0;
    for (std::size_t shown = 0; at < rest.size() && shown < quotedCharacters; ++shown) {
        char32_t c = rest[at++];
        const bool pair = c >= 0xD800 && c <= 0xDBFF && at < rest.size()
                          && rest[at] >= 0xDC00 && rest[at] <= 0xDFFF;
        if (pair)
            c = 0x10000 + ((c - 0xD800) << 10) + (rest[at++] - 0xDC00);
        appendUtf8(text, quotable(c));
    }
    if (at < rest.size())
        text += "…";
    return text + "”";
}

std::u16string_view withoutTrailingBlanks(std::u16string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && isFieldBlank(text[end - 1]))
        --end;
    return text.substr(0, end);
}

// Whether a text left unread is, blanks aside, a marker a reverse
// calculation wrote: a range, not an amount.
bool isMarker(std::u16string_view rest)
{
    const std::size_t start = skipBlanks(rest, 0);
    const std::u16string_view text = withoutTrailingBlanks(rest.substr(start));
    return std::ranges::any_of(markers::all, [text](const Marker &marker) {
        return std::ranges::equal(text, marker.text, [](char16_t a, char b) {
            return a == char16_t(static_cast<unsigned char>(b));
        });
    });
}

} // namespace

std::string unreadTextNote(std::u16string_view text, std::size_t readEnd,
                           std::string_view valueShown)
{
    const std::u16string_view rest = text.substr(std::min(readEnd, text.size()));
    if (harmless(rest))
        return {};

    std::string note = valueShown == outOfRangeText ? std::string("读入的数值超出范围")
                                                    : "读入 " + std::string(valueShown);
    note += "；" + quoted(withoutTrailingBlanks(rest)) + " 未计入：";
    const bool nothingRead = readEnd <= skipBlanks(text, 0);
    const char16_t first = rest.front();
    if (nothingRead && isMarker(rest))
        note += "这是“反算标的”得出的范围，不是金额，按 0 计。";
    else if (nothingRead)
        note += "开头不是数字。";
    else if (first == u',' || first == u'，' || first == u'万')
        note += "数字中不能有逗号或“万”。";
    else
        note += "只计开头的数字。";
    return note;
}

} // namespace fees
