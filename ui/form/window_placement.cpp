#include "window_placement.h"

#include "ui/platform/platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tessivar {

void showCentredOutOfTaskbar(QWidget *window)
{
    // The available geometry leaves out the task bars and panels.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), window->size());
        placed.moveCenter(screen->availableGeometry().center());
        window->move(placed.topLeft());
    }
    platform::keepInPlaceOutOfTaskbar(window);
    window->show();
    // Launched to be used at once: the window asks for the keyboard focus, so
    // that a keyboard or screen-reader user is in it without a click first.
    window->activateWindow();
}

} // namespace tessivar
