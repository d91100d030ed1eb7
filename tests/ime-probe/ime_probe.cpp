// Test support for typing through a real input method: shows the main window
// on the property page with the amount field focused, prints "ready", then
// waits for a line "calculate" on standard input. It then prints what the
// amount field received, clicks "计算" and prints both fields:
//   typed=<text> amount=<text> fee=<text>
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const auto window = tessivar::showMainWindow();
    window->tabStrip()->setCurrentIndex(tessivar::MainWindow::PropertyTab);
    auto *amount = window->findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *fee = window->findChild<QLineEdit *>(QStringLiteral("Text2"));
    auto *calculate = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    window->activateWindow();
    amount->setFocus();
    std::printf("ready\n");
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line) || line == "calculate") {
            const QString typed = amount->text();
            calculate->click();
            std::printf("typed=%s amount=%s fee=%s\n", qPrintable(typed),
                        qPrintable(amount->text()), qPrintable(fee->text()));
            std::fflush(stdout);
            QCoreApplication::quit();
        }
    });
    return app.exec();
}
