#include "ui/command_line.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> exitCode = tessivar::answerCommandLine(argc, argv))
        return *exitCode; // --help, --version, or a wrong option
    if (!tessivar::chooseWindowSystem())
        return 1; // no X server: said so
    if (tessivar::broughtRunningWindowForward())
        return 0; // one Tessivar at a time: the running one is in front now
    QApplication app(argc, argv);
    const auto window = tessivar::showOnlyMainWindow();
    if (!window)
        return 0;
    return app.exec();
}
