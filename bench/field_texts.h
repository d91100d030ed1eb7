#pragma once

#include <string>
#include <string_view>

// Long field texts of the shapes a person can paste: ones the parse walks to
// the end, and ones where it stops at once.
namespace bench {

struct TextShape
{
    const char *name;
    std::u16string (*make)(std::size_t size);
    bool everyPage; // the others share the parse with "digits": read on one page only
};

// A text of `size` characters: `fill` throughout, `start` at its beginning.
inline std::u16string filled(std::size_t size, char16_t fill, std::u16string_view start = {})
{
    std::u16string text(size, fill);
    text.replace(0, start.size(), start);
    return text;
}

inline const TextShape textShapes[] = {
    {"digits", [](std::size_t size) { return filled(size, u'7'); }, true},
    {"blanks", // the number at the end
     [](std::size_t size) {
         std::u16string text = filled(size, u' ');
         text.back() = u'5';
         return text;
     },
     true},
    {"junk", [](std::size_t size) { return filled(size, u'万', u"5"); }, true},
    {"fraction", [](std::size_t size) { return filled(size, u'3', u"1."); }, false},
    {"hex", [](std::size_t size) { return filled(size, u'F', u"&H"); }, false},
    {"octal", [](std::size_t size) { return filled(size, u'7', u"&O"); }, false},
};

} // namespace bench
