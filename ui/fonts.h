#pragma once

#include <QFont>
#include <QStringList>

namespace tessivar {

// The Song-style face the pages are drawn in: "宋体" where it is installed,
// otherwise the first installed face that stands in for it.
[[nodiscard]] QFont songFont(qreal pointSize, bool bold = false);

// The families that count as that face, best first: "宋体" under its Chinese
// and its Latin name, then the serif CJK faces that stand in for it.
[[nodiscard]] const QStringList &songFamilies();

} // namespace tessivar
