#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tessivar {

// The window's own font for every control that names none: Chinese sans
// faces, simplified forms first, at 9 pt. Set by the program so that neither
// the desktop's font size nor the locale changes the layout or a glyph's form.
[[nodiscard]] QFont dialogFont();

// The Song-style face the pages are drawn in: "宋体" where it is installed,
// otherwise the first installed face that stands in for it.
[[nodiscard]] QFont songFont(qreal pointSize, bool bold = false);

// The families that count as that face, best first: "宋体" under its Chinese
// and its Latin name, then the serif CJK faces that stand in for it.
[[nodiscard]] const QStringList &songFamilies();

// The families of the window's own font, best first.
[[nodiscard]] const QStringList &dialogFamilies();

// The text to draw for a caption in the font: each ASCII space as wide as
// half a Chinese character, as in the Song faces the captions were written
// for, so that "诉讼  标的：" lines up with "案件受理费：". Where the font's
// space is narrower, an en space of that width is drawn in its place; the
// caption's own text does not change.
[[nodiscard]] QString withHalfWidthSpaces(const QString &text, const QFont &font);

} // namespace tessivar
