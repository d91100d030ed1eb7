#pragma once

#include <QString>

class QFont;

namespace tessivar {

// An explanation as a tool tip no wider than `width` pixels: each of its
// lines broken where it would run past, where line breaking allows (between
// any two Chinese characters), and put as rich text, escaped, so that what a
// user typed and an explanation quotes shows as typed, never as markup.
[[nodiscard]] QString toolTipText(const QString &explanation, const QFont &font, int width);

} // namespace tessivar
