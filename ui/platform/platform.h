#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the program asks of the desktop it runs on. One implementation is
// built in, chosen by the build: platform_x11.cpp (Linux: X11, glibc) or
// platform_windows.cpp. Nothing else in ui/ knows which.
namespace tessivar::platform {

// Before the QApplication exists: chooses the window system the window opens
// on and checks that it answers. If it does not, returns false and says why
// in a few words.
[[nodiscard]] bool prepareWindowSystem(QString *whyNot);

// Before a top-level window is first shown: asks that it have no task-bar
// button, that the user may close it but not move, resize, minimise or
// maximise it, and that it be shown on every workspace of the desktop, where
// the desktop has several, whatever later moves it to one of them. On
// Wayland, where the compositor decides all of that, says so on standard error.
void keepInPlaceOutOfTaskbar(QWidget *window);

// Whether the window of a Tessivar already running for this user on this
// desktop is there; if so, brings it to the front with the keyboard focus
// (on Wayland, asks the running one to, with this start's activation token).
// Works before the QApplication exists.
[[nodiscard]] bool bringRunningWindowForward();

// Makes the window, created but not yet shown, the one a later start brings
// forward. False where another start has claimed that already.
[[nodiscard]] bool claimRunningWindow(QWidget *window);

// The size, in device pixels, at which the desktop draws its pointer, where
// the desktop says so; 0 where it does not.
[[nodiscard]] int desktopPointerSize();

// Hands freed heap memory back to the system, where the allocator keeps it.
void returnFreedMemory();

// The families of the window's own font, best first.
[[nodiscard]] QStringList dialogFamilies();

} // namespace tessivar::platform
