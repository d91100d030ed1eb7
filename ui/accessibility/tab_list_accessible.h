#pragma once

#include <QAccessibleWidget>

#include <vector>

class QTabBar;

namespace tessivar {

// The row of tabs as assistive technology meets it: a tab list with a name of
// its own, whichever tab is current, and one tab for each caption. (Qt's own
// tab bar interface names the list after its current tab, so that a screen
// reader said "执行案件 tab list" at one time and "执行案件 tab" at another.)
class TabListAccessible : public QAccessibleWidget
{
public:
    explicit TabListAccessible(QTabBar *tabBar);
    ~TabListAccessible() override;

    [[nodiscard]] QTabBar *tabBar() const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;

private:
    // Made on first asking, kept registered until the list goes.
    mutable std::vector<QAccessible::Id> m_tabIds;
};

} // namespace tessivar
