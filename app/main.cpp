#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    tessivar::chooseWindowSystem();
    QApplication app(argc, argv);
    const auto window = tessivar::showMainWindow();
    return app.exec();
}
