#include "needless_events.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace tessivar {

namespace {

QAccessible::UpdateHandler qtHandler = nullptr;

void filter(QAccessibleEvent *event);

void passOn(QAccessibleEvent *event)
{
    if (qtHandler) {
        qtHandler(event);
        return;
    }
    // Without a handler of its own Qt hands the event to the platform's
    // bridge: for this one event, there is none.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filter);
}

// Told while a menu is open, the window's activation is the menu's grab of
// the keyboard: the window was active and still is.
bool isActivationUnderMenu(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::StateChanged
        || !static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active
        || !QApplication::activePopupWidget())
        return false;
    QAccessibleInterface *window = event->accessibleInterface();
    return window && window->role() == QAccessible::Window && window->state().active;
}

bool isTextOfUnseenControl(const QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged: {
        const auto *widget = qobject_cast<const QWidget *>(event->object());
        return widget && !widget->isVisible();
    }
    default:
        return false;
    }
}

void filter(QAccessibleEvent *event)
{
    if (isActivationUnderMenu(event) || isTextOfUnseenControl(event))
        return;
    passOn(event);
}

} // namespace

void leaveOutNeedlessEvents()
{
    static const bool installed = [] {
        qtHandler = QAccessible::installUpdateHandler(filter);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tessivar
