#include "startup.h"

#include "main_window.h"
#include "window_placement.h"

#include <QApplication>
#include <QIcon>

namespace tessivar {

namespace {

QIcon applicationIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/tessivar-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/tessivar-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/tessivar-64.png"), QSize(64, 64)); // 32 at twice the density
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
