#pragma once

namespace tessivar {

// A context menu opened from the keyboard (Shift+F10, the Menu key) opens
// with its first enabled item current, as menus opened that way do on other
// desktops: a screen reader then says the menu and that item at once, rather
// than nothing until Down is pressed. A menu opened by the pointer opens with
// no item current, as a pointer user expects; a screen reader is told of its
// first item all the same, and says the menu as it opens. When a menu
// closes, the focus of the control it leaves is told again. Installed once
// for the whole program.
void focusFirstItemOfKeyboardMenus();

} // namespace tessivar
