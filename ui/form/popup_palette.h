#pragma once

namespace tessivar {

// Tool tips and context menus are windows of their own, which take the
// desktop's colour scheme where the main window keeps its own colours: under a
// dark scheme they turned dark grey, and some menu icons dark on dark. Every
// one is given the window's palette each time it is shown, also after the
// desktop's scheme changes, and menus show no icons: the icon theme follows
// the desktop's scheme, not the menu's colours. Installed once for the whole
// program.
void keepWindowPaletteInPopups();

} // namespace tessivar
