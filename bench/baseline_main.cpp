// A yardstick for Tessivar's start-up: a bare Qt Widgets program with one
// frameless window of the same size holding a six-tab QTabWidget with the
// same captions in the same font, and nothing else. Quits after its first paint.
#include "first_paint.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTabWidget window(nullptr);
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(374, 252);
    for (const char *caption : {"离婚案件", "财产案件", "执行案件", "诉讼保全", "执行标准", "版  权"})
        window.addTab(new QWidget, QString::fromUtf8(caption));
    window.setCurrentIndex(5);
    bench::quitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
