// Draws the main window into a PNG, for the screenshots in README.md:
//   window-snapshot OUT.png [TAB [AMOUNT]]
// With AMOUNT, the tab's amount field gets that text and "计算" is clicked.
#include "main_window.h"
#include "startup.h"
#include "tab_strip.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: window-snapshot OUT.png [TAB [AMOUNT]]\n");
        return 2;
    }
    const auto window = tessivar::showMainWindow();
    if (args.size() > 2)
        window->tabStrip()->setCurrentIndex(args.at(2).toInt());
    if (args.size() > 3) {
        QFrame *page = window->tabStrip()->frame(window->tabStrip()->currentIndex());
        const QList<QLineEdit *> fields = page->findChildren<QLineEdit *>();
        const QList<QPushButton *> buttons = page->findChildren<QPushButton *>();
        if (!fields.isEmpty() && !buttons.isEmpty()) {
            fields.first()->setText(args.at(3));
            buttons.first()->click();
        }
    }
    QApplication::processEvents();
    return window->grab().save(args.at(1)) ? 0 : 1;
}
