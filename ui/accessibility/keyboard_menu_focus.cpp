#include "keyboard_menu_focus.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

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
            m_opening = static_cast<QContextMenuEvent *>(event)->reason()
                            == QContextMenuEvent::Keyboard
                ? Opening::FromKeyboard
                : Opening::ByPointer;
        } else if (event->type() == QEvent::Hide && qobject_cast<QMenu *>(watched)) {
            // Once the menu has closed and the focus is back where it was.
            QMetaObject::invokeMethod(this, &KeyboardMenuFocus::tellFocusBack, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Show && m_opening != Opening::None) {
            if (auto *menu = qobject_cast<QMenu *>(watched)) {
                const bool fromKeyboard = m_opening == Opening::FromKeyboard;
                m_opening = Opening::None;
                // Once it is on screen, so that the focus is told of a menu
                // a reader can find.
                QMetaObject::invokeMethod(this, [menu = QPointer<QMenu>(menu), fromKeyboard] {
                    if (!menu || !menu->isVisible() || menu->activeAction())
                        return;
                    if (fromKeyboard)
                        focusFirstItem(menu);
                    else
                        tellFirstItem(menu);
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    enum class Opening { None, FromKeyboard, ByPointer };

    // A menu the pointer opened shows no item current, and a pointer user
    // sees none highlighted; a reader is told of its first item, as of an
    // item that becomes current, and says the menu and that item as it
    // opens. (Told the menu itself has the focus, Orca says nothing.)
    static void tellFirstItem(QMenu *menu)
    {
        const QList<QAction *> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i]->isVisible() && !actions[i]->isSeparator()) {
                tellFocus(menu, i);
                return;
            }
        }
    }

    static void tellFocus(QMenu *menu, int child)
    {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent focus(menu, QAccessible::Focus);
        focus.setChild(child);
        QAccessible::updateAccessibility(&focus);
    }

    // Qt tells no focus when a menu closes, as the control that had it
    // before the menu keeps it. Told now, it is what a reader hears the focus
    // come back to; and it is what Qt takes back, as the focus leaves it,
    // when the next menu's item is told. Left at the closed menu's item, that
    // taking back came a moment before the next item's focus, and Orca 48
    // dropped the item's as a repeat: a menu the pointer opened after one
    // from the keyboard was silent.
    static void tellFocusBack()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !QAccessible::isActive() || QApplication::activePopupWidget())
            return;
        QAccessibleEvent back(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&back);
    }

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
        if (first >= 0)
            tellFocus(menu, first);
    }

    Opening m_opening = Opening::None;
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
