#pragma once

#include <QString>

// Qt's native Wayland platform, as QT_QPA_PLATFORM chooses it.
namespace tessivar::platform::wayland {

// Whether QT_QPA_PLATFORM's first choice is one of Qt's Wayland platforms.
[[nodiscard]] bool chosen();

// Where Qt's Wayland platform opens its windows: WAYLAND_DISPLAY, or the
// name the Wayland library takes without it.
[[nodiscard]] QString displayName();

// Whether a compositor answers at that display; if not, why, in a few words.
// Works before the QApplication exists.
[[nodiscard]] bool compositorAnswers(QString *whyNot);

// Drops the first choice from QT_QPA_PLATFORM where it names others after
// it, as Qt would go on to the next; false where there is no other.
[[nodiscard]] bool fallBackToNextChoice();

// Says once, on standard error, that the compositor places the window.
void sayCompositorPlacesWindow();

} // namespace tessivar::platform::wayland
