// The yardstick for Tessivar's own start-up work: the plainest Qt Widgets
// program, written the obvious way, that paints the same first frame. A
// frameless 374 x 252 window on the same background in the same 9 pt Chinese
// sans face, six tabs with the same captions in the same colour, and on the
// current one the credits page: its picture at the size it is shown, its
// labels in the same places, sizes, fonts and colours. Nothing else: no other
// page, no icon, no cursor, no accessibility names. Quits after its first paint.
#include "first_paint.h"
#include "ui/pages/credits_text.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>

namespace {

int pixels(int twips)
{
    return (twips + 7) / 15;
}

QLabel *addLabel(const tessivar::credits::Line &line, QWidget *page)
{
    auto *label = new QLabel(QString::fromUtf8(line.text), page);
    label->move(pixels(line.x), pixels(line.y));
    if (line.width > 0) {
        label->setFixedSize(pixels(line.width), pixels(line.height));
        label->setAlignment(Qt::AlignCenter);
    } else {
        label->adjustSize();
    }
    return label;
}

void setColour(QWidget *widget, QPalette::ColorRole role, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QFont boldSong(qreal pointSize)
{
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(374, 252);
    window.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
    window.setAutoFillBackground(true);
    setColour(&window, QPalette::Window, QColor(0xC0, 0xFF, 0xFF));

    auto *tabs = new QTabWidget(&window);
    tabs->setGeometry(0, 0, 377, 257);
    for (const char *caption : {"离婚案件", "财产案件", "执行案件", "诉讼保全", "执行标准"})
        tabs->addTab(new QWidget, QString::fromUtf8(caption));

    auto *credits = new QFrame;
    credits->setFrameStyle(QFrame::Box | QFrame::Sunken);
    credits->setAutoFillBackground(true);
    setColour(credits, QPalette::Window, QColor(0xFF, 0xC0, 0xC0));
    tabs->addTab(credits, QStringLiteral("版  权"));
    for (int i = 0; i < tabs->count(); ++i)
        tabs->tabBar()->setTabTextColor(i, QColor(0x00, 0x00, 0xC0));
    tabs->setCurrentIndex(5);

    auto *picture = new QLabel(credits);
    picture->setGeometry(8, 16, 141, 173);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap(QStringLiteral(":/credits.jpg")));

    for (const tessivar::credits::Line &line : tessivar::credits::contactLines)
        addLabel(line, credits);
    QLabel *thanks = addLabel(tessivar::credits::acknowledgement, credits);
    thanks->setFont(boldSong(10.5));
    setColour(thanks, QPalette::WindowText, QColor(0x80, 0x40, 0x40));
    QLabel *exit = addLabel(tessivar::credits::exitLabel, credits);
    exit->setText(QStringLiteral("退\u2002\u2002\u2002出")); // spaces half a character wide
    exit->setFont(boldSong(9));
    exit->setAutoFillBackground(true);
    setColour(exit, QPalette::Window, QColor(0x80, 0xFF, 0x80));
    setColour(exit, QPalette::WindowText, QColor(0xFF, 0x00, 0x00));

    bench::quitAfterFirstPaint(&window);
    window.show();
    return app.exec();
}
