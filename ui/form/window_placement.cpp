#include "window_placement.h"

#include "ui/platform/platform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>


namespace tessivar {

namespace {

// A window manager may make any window full screen or maximise it on
// request (a pager, a key); this one asks for its own size back at once.
class NormalStateKeeper final : public QObject
{
public:
    explicit NormalStateKeeper(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        constexpr Qt::WindowStates stretched = Qt::WindowFullScreen | Qt::WindowMaximized;
        if (watched == m_window && event->type() == QEvent::WindowStateChange
            && (m_window->windowState() & stretched))
            m_window->setWindowState(m_window->windowState() & ~stretched);
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void showCentredOutOfTaskbar(QWidget *window)
{
    // The available geometry leaves out the task bars and panels.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), window->size());
        placed.moveCenter(screen->availableGeometry().center());
        window->move(placed.topLeft());
    }
    new NormalStateKeeper(window);
    platform::keepInPlaceOutOfTaskbar(window);
    window->show();
    // Launched to be used at once: the window asks for the keyboard focus, so
    // that a keyboard or screen-reader user is in it without a click first.
    window->activateWindow();
}

} // namespace tessivar
