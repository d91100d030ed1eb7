#pragma once

#include <QColor>
#include <QPalette>

namespace tessivar {

// Colours are kept as 0x00BBGGRR values: blue in the third byte, red lowest.
[[nodiscard]] inline QColor fromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace colors {
inline constexpr quint32 windowBackground = 0x00FFFFC0; // light cyan
inline constexpr quint32 tabCaption = 0x00C00000;       // dark blue
inline constexpr quint32 panelOutline = 0x00B6B689;     // dark cyan, as the style outlines the tabs
inline constexpr quint32 panelHighlight = 0x00FFFFE0;   // lighter than the window's cyan
inline constexpr quint32 pageBackground = 0x00C0C0FF;   // light pink
inline constexpr quint32 thanksText = 0x00404080;       // dark brownish red
inline constexpr quint32 exitLabelBackground = 0x0080FF80; // light green
inline constexpr quint32 exitLabelText = 0x000000FF;    // red
inline constexpr quint32 text = 0x00000000;             // black, where no colour is named
inline constexpr quint32 buttonFace = 0x00F0F0F0;       // light grey
inline constexpr quint32 fieldBackground = 0x00FFFFFF;  // white
// Black, as the text: of the window's own colours, the one that stands out
// most on everything a focus ring covers, the controls' outlines included.
inline constexpr quint32 focusRing = 0x00000000;
} // namespace colors

// Every colour the window draws, set by the program for all states: black text
// on the window's own backgrounds, whatever the desktop's colour scheme.
[[nodiscard]] QPalette windowPalette();

} // namespace tessivar
