#pragma once

#include <QRect>

class QFont;
class QLineEdit;

namespace tessivar {

// The rows and columns a Chinese character's strokes cover when the font
// draws it, relative to its origin on the baseline (rows above it negative).
[[nodiscard]] QRect chineseInk(const QFont &font);

// The baseline, in whole pixels from the top of a box of the given height,
// that puts the strokes of a Chinese character in the box's vertical middle.
[[nodiscard]] int inkCentredBaseline(const QFont &font, int boxHeight);

// Sets the field's text margins so that a Chinese character's strokes sit in
// the middle of the field rather than where the font's tall line box puts
// them. Call once the field has its font.
void centreTextInField(QLineEdit *field);

} // namespace tessivar
