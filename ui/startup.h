#pragma once

#include "main_window.h"

#include <memory>

namespace tessivar {

// Before the QApplication exists: in a Wayland session the program runs on
// X11 through XWayland, on purpose. A borderless, centred window kept out of
// the task bar is something a window asks of an X11 window manager; a Wayland
// compositor places and decorates windows itself. A platform the user chose
// with QT_QPA_PLATFORM is kept.
// Where the window is to open on X11, an X server must answer: if none does
// (no DISPLAY, or a Wayland session without XWayland), this says so in one
// line on standard error and returns false, where Qt would abort.
[[nodiscard]] bool chooseWindowSystem();

// Everything the program does before its event loop starts: the one window,
// created and shown. Needs a QApplication.
[[nodiscard]] std::unique_ptr<MainWindow> showMainWindow();

} // namespace tessivar
