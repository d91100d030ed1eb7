#pragma once

#include "main_window.h"

#include <memory>

namespace tessivar {

// Before the QApplication exists: chooses the window system the window opens
// on (on Linux, X11, through XWayland in a Wayland session, unless the user
// chose a platform with QT_QPA_PLATFORM). Where that window system does not
// answer (no DISPLAY, or a Wayland session without XWayland), this says so in
// one line on standard error and returns false, where Qt would abort.
[[nodiscard]] bool chooseWindowSystem();

// What assistive technology is told of the window's own kinds of control
// (ui/accessibility/accessible_factory.h). showMainWindow() does it; a window
// made otherwise needs it first.
void installAccessibility();

// Before the QApplication exists: whether Tessivar already runs for this user
// on this desktop; if it does, its window has been brought to the front with
// the keyboard focus, and this start has nothing more to do.
[[nodiscard]] bool broughtRunningWindowForward();

// Everything the program does before its event loop starts: the one window,
// created and shown. Needs a QApplication.
[[nodiscard]] std::unique_ptr<MainWindow> showMainWindow();

// The same, as the one Tessivar of this user on this desktop: null, with the
// other's window brought forward, where another start got there first.
[[nodiscard]] std::unique_ptr<MainWindow> showOnlyMainWindow();

} // namespace tessivar
