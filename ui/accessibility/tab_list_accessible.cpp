/*
 * Presents a tab bar to assistive technology as a list with one child for each tab.
 * TabListAccessible makes the children on request, registers them with Qt and keeps their ids, and
 * hit tests and focus queries are answered through child(). A child stores just the bar and a
 * position, and reads caption, state and place from the bar at each call, so nothing has to be
 * updated when a tab changes.
 */
#include "tab_list_accessible.h"

#include <QPointer>
#include <QTabBar>

namespace tessivar {

namespace {

// One tab: named by its caption, described by its tool tip, pressed to make
// it current. It has no object of its own: the tab bar draws every tab.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(QTabBar *tabBar, int index) : m_tabBar(tabBar), m_index(index) {}

    // The index is a position, not a tab: with three tabs left, the interface for index 3 turns
    // invalid, and it is valid again once a fourth is added. The QPointer covers the bar being
    // destroyed first.
    bool isValid() const override { return m_tabBar && m_index < m_tabBar->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_tabBar ? m_tabBar->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_tabBar.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid())
            return {};
        switch (type) {
        case QAccessible::Name: {
            // As the caption reads, its spacing and mnemonic marks aside.
            QString caption = m_tabBar->tabText(m_index);
            // Every space goes, not just those at the ends, so "离 婚" is read as "离婚".
            caption.remove(QLatin1Char('&'));
            caption.remove(QLatin1Char(' '));
            return caption;
        }
        case QAccessible::Description:
            return m_tabBar->tabToolTip(m_index);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = m_tabBar->currentIndex() == m_index;
        state.focusable = true;
        state.selectable = true;
        state.selected = current;
        // Keyboard focus sits on the bar itself; its current tab reports that focus as its own.
        state.focused = current && m_tabBar->hasFocus();
        state.invisible = !m_tabBar->isVisible();
        state.disabled = !m_tabBar->isTabEnabled(m_index);
        return state;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = m_tabBar->tabRect(m_index);
        // tabRect() is relative to the bar, while accessibility clients expect screen coordinates.
        return {m_tabBar->mapToGlobal(tab.topLeft()), tab.size()};
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the action interface is the second base, so its address differs from
        // that of the object, and a void pointer cannot be adjusted later.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && isValid())
            m_tabBar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QTabBar> m_tabBar;
    const int m_index;
};

} // namespace

TabListAccessible::TabListAccessible(QTabBar *tabBar)
    : QAccessibleWidget(tabBar, QAccessible::PageTabList)
{
}

TabListAccessible::~TabListAccessible()
{
    // The tabs have no QObject whose destruction would make Qt drop them, so they are unregistered
    // and deleted here.
    for (const QAccessible::Id id : m_tabIds)
        QAccessible::deleteAccessibleInterface(id);
}

QTabBar *TabListAccessible::tabBar() const
{
    return static_cast<QTabBar *>(widget());
}

int TabListAccessible::childCount() const
{
    return tabBar()->count();
}

QAccessibleInterface *TabListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Filled in order without gaps, so that position i in m_tabIds is tab i: asking for child 2
    // first makes 0, 1 and 2. Registering hands the new interface over to Qt.
    while (m_tabIds.size() <= std::size_t(index)) {
        auto *tab = new TabAccessible(tabBar(), int(m_tabIds.size()));
        m_tabIds.push_back(QAccessible::registerAccessibleInterface(tab));
    }
    return QAccessible::accessibleInterface(m_tabIds[std::size_t(index)]);
}

int TabListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (std::size_t i = 0; i < m_tabIds.size(); ++i) {
        if (QAccessible::accessibleInterface(m_tabIds[i]) == child)
            return int(i);
    }
    return -1;
}

QAccessibleInterface *TabListAccessible::focusChild() const
{
    // A bar without tabs has current index -1, which child() turns into null. The same holds for
    // tabAt() in childAt() when the point is on no tab.
    return tabBar()->hasFocus() ? child(tabBar()->currentIndex()) : nullptr;
}

QAccessibleInterface *TabListAccessible::childAt(int x, int y) const
{
    return child(tabBar()->tabAt(tabBar()->mapFromGlobal(QPoint(x, y))));
}

} // namespace tessivar
