#pragma once

#include <QtGlobal>

class QFont;
class QLineEdit;

namespace tessivar {

// Where, in a box of the given height, the baseline goes so that the ink of a
// Chinese character is in the box's vertical middle.
[[nodiscard]] qreal inkCentredBaseline(const QFont &font, qreal boxHeight);

// Sets the field's text margins so that a Chinese character's ink sits in the
// middle of the field's frame rather than where the font's tall line box puts
// it. Call once the field has its font and size.
void centreTextInField(QLineEdit *field);

} // namespace tessivar
