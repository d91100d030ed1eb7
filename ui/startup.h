#pragma once

#include "main_window.h"

#include <memory>

namespace tessivar {

// Everything the program does before its event loop starts: the one window,
// created and shown. Needs a QApplication.
[[nodiscard]] std::unique_ptr<MainWindow> showMainWindow();

} // namespace tessivar
