#include "startup.h"

#include "built_in_image.h"
#include "main_window.h"
#include "window_placement.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace tessivar {

namespace {

QIcon applicationIcon()
{
    QIcon icon;
    for (const char *path : {":/tessivar-16.png", ":/tessivar-32.png",
                             ":/tessivar-64.png"}) // the 64 is 32 at twice the density
        icon.addPixmap(QPixmap::fromImage(readBuiltInImage(QLatin1String(path), "png")));
    return icon;
}

} // namespace

std::unique_ptr<MainWindow> showMainWindow()
{
    QApplication::setWindowIcon(applicationIcon());
    auto window = std::make_unique<MainWindow>();
    showCentredOutOfTaskbar(window.get());
    return window;
}

} // namespace tessivar
