// Draws the main window into a PNG, for the screenshots in docs/:
//   window-snapshot OUT.png [TAB [AMOUNT [tooltip]]]
// With AMOUNT, the tab's amount field gets that text and "计算" is clicked.
// With "tooltip", the fee field's tool tip is shown and the picture is taken
// from the screen, window and tool tip together.
#include "ui/main_window.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>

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
    QLineEdit *feeField = nullptr;
    if (args.size() > 3) {
        QFrame *page = window->tabStrip()->frame(window->tabStrip()->currentIndex());
        const QList<QLineEdit *> fields = page->findChildren<QLineEdit *>();
        const QList<QPushButton *> buttons = page->findChildren<QPushButton *>();
        if (fields.size() == 2 && !buttons.isEmpty()) {
            fields.first()->setText(args.at(3));
            buttons.first()->click();
            feeField = fields.at(1);
        }
    }
    QApplication::processEvents();
    if (args.size() <= 4 || args.at(4) != QLatin1String("tooltip"))
        return window->grab().save(args.at(1)) ? 0 : 1;
    if (!feeField || feeField->toolTip().isEmpty())
        return 1;

    // Where the pointer would rest on the fee field.
    const QPoint rest = feeField->mapToGlobal(QPoint(feeField->width() / 2, feeField->height()));
    QHelpEvent help(QEvent::ToolTip, feeField->mapFromGlobal(rest), rest);
    QCoreApplication::sendEvent(feeField, &help); // the tip as the field shows it
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 1000) { // until any fade-in has ended
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QRect area = window->frameGeometry();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->inherits("QTipLabel"))
            area = area.united(top->frameGeometry());
    }
    return window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                   .save(args.at(1))
               ? 0
               : 1;
}
