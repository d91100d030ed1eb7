/*
 * Supplies Qt with accessible interfaces for two kinds of widget it knows itself and for those
 * that start-up lists by class. installAccessibleInterfaces() stores that list and registers
 * interfaceFor(), which Qt then calls for an object. The built-in kinds are tried first, then the
 * list in its order, and an object that matches nothing is left to Qt.
 */
#include "accessible_factory.h"

#include "calculator_field_accessible.h"
#include "result_announcer.h"
#include "tab_list_accessible.h"
#include "ui/form/clickable_label.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QTabBar>

#include <vector>

namespace tessivar {

namespace {

// A label that acts as a button, told as one: "press" clicks it.
class ClickableLabelAccessible : public QAccessibleWidget
{
public:
    explicit ClickableLabelAccessible(ClickableLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return own;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // A press emits the label's signal directly, with no mouse event made up; other actions,
        // such as taking the focus, stay with the base class.
        if (actionName == pressAction())
            Q_EMIT static_cast<ClickableLabel *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// The kinds start-up names.
std::vector<AccessibleKind> &namedKinds()
{
    static std::vector<AccessibleKind> kinds;
    return kinds;
}

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ClickableLabel *>(object))
        return new ClickableLabelAccessible(label);
    if (auto *announcer = qobject_cast<ResultAnnouncer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    for (const AccessibleKind &kind : namedKinds()) {
        // A class also inherits itself here, and subclasses match too. The first match wins, so a
        // subclass with a kind of its own must be listed before its base.
        if (!object->metaObject()->inherits(kind.type))
            continue;
        // These casts are not checked at run time: a listed type must be a widget, a Field a
        // QLineEdit and a TabList a QTabBar.
        auto *widget = static_cast<QWidget *>(object);
        switch (kind.as) {
        case AccessibleAs::Window:
            return new QAccessibleWidget(widget, QAccessible::Window);
        case AccessibleAs::Pane:
            return new QAccessibleWidget(widget, QAccessible::Pane);
        case AccessibleAs::Field:
            return new CalculatorFieldAccessible(static_cast<QLineEdit *>(widget));
        case AccessibleAs::TabList:
            return new TabListAccessible(static_cast<QTabBar *>(widget));
        }
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces(std::initializer_list<AccessibleKind> kinds)
{
    static const bool installed = [kinds] {
        // Filled before the factory is registered, so the first question already finds the whole
        // list. The entries are copied, as the array behind an initializer_list need not outlive
        // the call.
        namedKinds().assign(kinds.begin(), kinds.end());
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tessivar
