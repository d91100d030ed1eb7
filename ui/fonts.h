#pragma once

#include <QFont>

namespace tessivar {

// The Song-style face the pages are drawn in. "宋体" is asked for first; where
// it is missing, the closest installed serif CJK face stands in.
[[nodiscard]] QFont songFont(qreal pointSize, bool bold = false);

} // namespace tessivar
