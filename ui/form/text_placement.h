#pragma once

#include <QRect>
#include <QString>

class QFont;
class QLineEdit;

namespace tessivar {

// The rows and columns the strokes of a text cover when the font draws it,
// relative to its origin on the baseline (rows above it negative).
[[nodiscard]] QRect drawnInk(const QFont &font, const QString &text);

// The baseline, in whole pixels from the top of a box of the given height,
// that puts the text's strokes in the box's vertical middle.
[[nodiscard]] int inkCentredBaseline(const QFont &font, const QString &text, int boxHeight);

// Sets the field's text margins so that a Chinese character's strokes sit in
// the middle of the field rather than where the font's tall line box puts
// them. Call once the field has its font.
void centreTextInField(QLineEdit *field);

} // namespace tessivar
