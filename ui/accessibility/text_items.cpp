/*
 * Cuts a text into the characters and words a screen reader steps through. textItemAt() clamps the
 * offset and picks the rule for the boundary; the before and after functions find the item at the
 * offset, then ask again just outside it. Offsets count UTF-16 units, so surrogate pairs are kept
 * whole throughout.
 */
#include "text_items.h"

#include <algorithm>

namespace tessivar {

namespace {

// Either half of a surrogate pair gives the full code point, so both halves are classed alike and
// no word can begin between them.
char32_t codePointAt(const QString &text, int i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    if (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(i - 1), c);
    return c.unicode();
}

bool isLetterDigitOrMark(const QString &text, int i)
{
    const char32_t c = codePointAt(text, i);
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Signs that join the parts of one number or word.
bool isJoiner(QChar c)
{
    return c == u'.' || c == u',' || c == u'+' || c == u'-' || c == u'\'';
}

bool isWordCharacter(const QString &text, int i)
{
    if (i < 0 || i >= text.size())
        return false;
    if (isLetterDigitOrMark(text, i))
        return true;
    // In "1e+15" the plus counts, standing between "e" and "1". In "1--2" neither minus does, as
    // each has a sign for a neighbour, so "2" begins a new word.
    return isJoiner(text.at(i)) && i > 0 && i + 1 < text.size()
           && isLetterDigitOrMark(text, i - 1) && isLetterDigitOrMark(text, i + 1);
}

bool beginsWord(const QString &text, int i)
{
    // At i = 0 the check of i - 1 is out of range and gives false, so a word can begin the text.
    return isWordCharacter(text, i) && !isWordCharacter(text, i - 1);
}

TextItem characterAt(const QString &text, int offset)
{
    const int size = int(text.size());
    if (offset >= size)
        return {size, size};
    int start = offset;
    if (text.at(start).isLowSurrogate() && start > 0 && text.at(start - 1).isHighSurrogate())
        --start;
    int end = start + 1;
    if (text.at(start).isHighSurrogate() && end < size && text.at(end).isLowSurrogate())
        ++end;
    return {start, end};
}

// 0 <= offset < size.
TextItem wordAt(const QString &text, int offset)
{
    // In "(12) 34" offsets 0 to 4 give [0, 5) and offsets 5 and 6 give [5, 7): trailing signs and
    // spaces go with the word before them.
    const int size = int(text.size());
    int start = offset;
    while (start > 0 && !beginsWord(text, start))
        --start;
    // The signs before the first word belong to it.
    if (start > 0) {
        int before = start - 1;
        while (before >= 0 && !isWordCharacter(text, before))
            --before;
        if (before < 0)
            start = 0;
    }
    // When the offset is among the signs before the first word, no word has been met yet, and the
    // scan for the end must run through that word instead of stopping where it begins.
    bool passedWord = false;
    for (int i = start; i <= offset && !passedWord; ++i)
        passedWord = isWordCharacter(text, i);
    int end = offset + 1;
    while (end < size && !(passedWord && beginsWord(text, end))) {
        passedWord = passedWord || isWordCharacter(text, end);
        ++end;
    }
    return {start, end};
}

} // namespace

TextItem textItemAt(const QString &text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int size = int(text.size());
    offset = std::clamp(offset, 0, size);
    switch (boundary) {
    case QAccessible::CharBoundary:
        return characterAt(text, offset);
    case QAccessible::WordBoundary:
        if (size == 0)
            return {0, 0};
        // The end of the text has no character to start from, so the last one stands in for it.
        return wordAt(text, std::min(offset, size - 1));
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    return {0, size};
}

TextItem textItemBefore(const QString &text, int offset, QAccessible::TextBoundaryType boundary)
{
    const TextItem at = textItemAt(text, offset, boundary);
    if (at.start <= 0)
        return {0, 0};
    // One unit before an item lies in its predecessor: in "12 34", offset 4 is in [3, 5), and
    // offset 2 then gives [0, 3).
    return textItemAt(text, at.start - 1, boundary);
}

TextItem textItemAfter(const QString &text, int offset, QAccessible::TextBoundaryType boundary)
{
    const int size = int(text.size());
    const TextItem at = textItemAt(text, offset, boundary);
    if (at.end >= size)
        return {size, size};
    return textItemAt(text, at.end, boundary);
}

} // namespace tessivar
