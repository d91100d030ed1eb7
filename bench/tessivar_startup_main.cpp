// Tessivar's own start-up, as main() runs it, ending after the first paint.
#include "first_paint.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (tessivar::broughtRunningWindowForward())
        return 0;
    QApplication app(argc, argv);
    const auto window = tessivar::showOnlyMainWindow();
    if (!window)
        return 0;
    bench::quitAfterFirstPaint(window.get());
    return app.exec();
}
