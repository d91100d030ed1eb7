#include "startup.h"

#include "main_window.h"
#include "window_placement.h"

namespace tessivar {

std::unique_ptr<MainWindow> showMainWindow()
{
    auto window = std::make_unique<MainWindow>();
    showCentredOutOfTaskbar(window.get());
    return window;
}

} // namespace tessivar
