#pragma once

class QWidget;

// One Tessivar at a time on an X display: platform.h's two functions there.
namespace tessivar::platform::x11 {

// False without an X server, or where none runs.
[[nodiscard]] bool bringRunningWindowForward();

// True on another platform than X11: nothing to share there.
[[nodiscard]] bool claimRunningWindow(QWidget *window);

} // namespace tessivar::platform::x11
