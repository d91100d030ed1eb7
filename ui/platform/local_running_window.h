#pragma once

#include <QString>

class QWidget;

// One Tessivar at a time for a user on a desktop without an X server to
// share it through (Wayland): a lock and a socket in the user's runtime
// folder, both named after the desktop. The lock goes with the process that
// holds it, however it ends, so no trace of a crashed run stops a new start.
namespace tessivar::platform::local {

// Whether a Tessivar that claimed DESKTOP runs; if so, it has been asked to
// bring its window forward, with this start's activation token if it has one.
// Works before the QApplication exists.
[[nodiscard]] bool bringRunningWindowForward(const QString &desktop);

// Makes the window the one later starts on DESKTOP bring forward, for as long
// as it lives. False where another start has claimed DESKTOP already.
[[nodiscard]] bool claimRunningWindow(QWidget *window, const QString &desktop);

} // namespace tessivar::platform::local
