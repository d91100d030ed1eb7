#include "keyboard_menu_focus.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

namespace tessivar {

namespace {

class KeyboardMenuFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The request reaches the control before its menu exists; the menu
        // it opens is the next one shown.
        if (event->type() == QEvent::ContextMenu) {
            m_fromKeyboard = static_cast<QContextMenuEvent *>(event)->reason()
                             == QContextMenuEvent::Keyboard;
        } else if (event->type() == QEvent::Show && m_fromKeyboard) {
            if (auto *menu = qobject_cast<QMenu *>(watched)) {
                m_fromKeyboard = false;
                // Once it is on screen, so that the item's focus is told of
                // a menu a reader can find.
                QMetaObject::invokeMethod(this, [menu = QPointer<QMenu>(menu)] {
                    if (menu && menu->isVisible() && !menu->activeAction())
                        focusFirstItem(menu);
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static void focusFirstItem(QMenu *menu)
    {
        const QList<QAction *> actions = menu->actions();
        int first = -1;
        for (int i = 0; i < actions.size(); ++i) {
            const QAction *action = actions[i];
            if (!action->isVisible() || action->isSeparator())
                continue;
            if (action->isEnabled()) {
                menu->setActiveAction(actions[i]);
                return;
            }
            if (first < 0)
                first = i;
        }
        // Every item is disabled (an empty field, an empty clipboard) and
        // none can be current: a reader is still told of the first, as the
        // menu tells of an item that becomes current, and says that the menu
        // opened and the item is unavailable, rather than nothing.
        if (first >= 0 && QAccessible::isActive()) {
            QAccessibleEvent focus(menu, QAccessible::Focus);
            focus.setChild(first);
            QAccessible::updateAccessibility(&focus);
        }
    }

    bool m_fromKeyboard = false;
};

} // namespace

void focusFirstItemOfKeyboardMenus()
{
    static auto *filter = [] {
        auto *installed = new KeyboardMenuFocus(qApp);
        qApp->installEventFilter(installed);
        return installed;
    }();
    Q_UNUSED(filter);
}

} // namespace tessivar
