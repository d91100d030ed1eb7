#pragma once

class QWidget;

namespace tessivar {

// Shows a top-level window centred on the primary screen and, where the
// windowing system allows it, without a task-bar or pager entry, on every
// workspace. Wherever a window manager moves it, makes it full-screen or
// maximises it anyway, the window goes back to that place and size.
void showCentredOutOfTaskbar(QWidget *window);

} // namespace tessivar
