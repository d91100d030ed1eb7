#pragma once

namespace tessivar {

// Leaves out what Qt would tell assistive technology twice or out of place,
// so that a screen reader says each thing once:
// - the window's activation told again as a context menu opens and grabs
//   the keyboard, while the window stays active: Orca took it for a return
//   to the window and said its name and description after the menu's item;
// - text, caret and selection changes of a control nobody sees (the fields
//   of a page being left, emptied by the tab switch), which Orca said as
//   "Text unselected." and "blank" before the tab the focus went to.
// Installed once for the whole program; every other event passes as Qt
// sends it.
void leaveOutNeedlessEvents();

} // namespace tessivar
