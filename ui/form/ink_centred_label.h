#pragma once

#include <QLabel>

namespace tessivar {

// A one-line label of a fixed height whose text is placed by its ink: its
// strokes sit in the middle of the label, whatever line spacing the font
// declares. CJK faces declare lines far taller than their
// characters, so text centred by its line box would sit low, or be cut off,
// in the low labels of the window's layout.
class InkCentredLabel : public QLabel
{
public:
    explicit InkCentredLabel(QWidget *parent = nullptr);

    // Left (the default) or centred, along the label.
    void setHorizontalAlignment(Qt::Alignment alignment);
    // Draws each ASCII space half as wide as a Chinese character.
    void setHalfWidthSpaces(bool halfWidth);
    // The text as drawn, and its width.
    [[nodiscard]] QString drawnText() const;
    [[nodiscard]] qreal drawnTextWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Alignment m_horizontal = Qt::AlignLeft;
    bool m_halfWidthSpaces = false;
};

} // namespace tessivar
