/*
 * Builds the palette in two passes over a base made from two colours. The active and inactive
 * groups get the same full set, so the window looks alike whether or not it is the active one. The
 * disabled group then gets grey text and a grey field background.
 */
#include "palette.h"

namespace tessivar {

QPalette windowPalette()
{
    // Shades for bevels and frames are derived from the button face; the
    // rest is named, so nothing is left for the desktop's scheme to fill in.
    QPalette palette(fromBgr(colors::buttonFace), fromBgr(colors::windowBackground));
    const QColor black = fromBgr(colors::text);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, black);
        palette.setColor(group, QPalette::Text, black);
        palette.setColor(group, QPalette::ButtonText, black);
        palette.setColor(group, QPalette::Base, fromBgr(colors::fieldBackground));
        palette.setColor(group, QPalette::AlternateBase, fromBgr(colors::buttonFace));
        // QColor takes red, green, blue, the reverse of the constants' byte order: this is a dark
        // blue.
        palette.setColor(group, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        palette.setColor(group, QPalette::ToolTipText, black);
        palette.setColor(group, QPalette::PlaceholderText, Qt::darkGray);
        palette.setColor(group, QPalette::Link, Qt::blue);
        palette.setColor(group, QPalette::LinkVisited, Qt::darkMagenta);
        palette.setColor(group, QPalette::BrightText, Qt::white);
    }
    const QColor grey(0x6D, 0x6D, 0x6D);
    // Roles not named here keep, when disabled, what the constructor gave them.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, grey);
    // Sets a disabled field apart from an empty one that can be typed in, which is white.
    palette.setColor(QPalette::Disabled, QPalette::Base, fromBgr(colors::buttonFace));
    return palette;
}

} // namespace tessivar
