#pragma once

#include <QAccessible>
#include <QString>

namespace tessivar {

// A piece of a text, [start, end).
struct TextItem
{
    int start = -1;
    int end = -1;

    friend bool operator==(const TextItem &, const TextItem &) = default;
};

// The characters, words, sentences and lines of a one-line text, as a screen
// reader asks for them. Every answer takes at most one pass over the text:
// a reader asks at every step of the caret, and must never wait.
//
// A character is one code point. A word runs from its first letter or digit
// to the next word's first: the signs before the first word, and a sign
// between two word characters (".", ",", "+", "-", "'" in "1e+15",
// "1,500,000", "12.5万"), belong to it. A sentence, a line and a paragraph are
// the whole text: a field holds one number or one marker.
//
// `offset` lies in the text or at its end; at the end the item is the last
// one of its kind, and for a character the empty item at the end.
[[nodiscard]] TextItem textItemAt(const QString &text, int offset,
                                  QAccessible::TextBoundaryType boundary);
// The item before, and the item after, the one at offset; past either end of
// the text, the empty item at that end.
[[nodiscard]] TextItem textItemBefore(const QString &text, int offset,
                                      QAccessible::TextBoundaryType boundary);
[[nodiscard]] TextItem textItemAfter(const QString &text, int offset,
                                     QAccessible::TextBoundaryType boundary);

} // namespace tessivar
