/*
 * Decides what assistive technology is told about the window's own widgets.
 * installAccessibleInterfaces() registers interfaceFor() with Qt, which calls it when an object's
 * interface is wanted and uses what it returns. Most kinds get a plain widget interface with a
 * fitting role; the clickable label and the calculator field get classes that also answer for
 * themselves.
 */
#include "accessibility.h"

#include "calculator_field.h"
#include "calculator_field_accessible.h"
#include "calculator_page.h"
#include "clickable_label.h"
#include "credits_page.h"
#include "main_window.h"
#include "regulation_page.h"
#include "result_announcer.h"

#include <QAccessibleWidget>

namespace tessivar {

namespace {

// A label that acts as a button, told as one: "press" clicks it.
class ClickableLabelAccessible : public QAccessibleWidget
{
public:
    explicit ClickableLabelAccessible(ClickableLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
        // The signal is named in text, so the compiler won't notice if it is renamed.
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // A name set on the label wins; only without one is the text it shows read out.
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
        if (actionName == pressAction())
            Q_EMIT static_cast<ClickableLabel *>(widget())->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ClickableLabel *>(object))
        return new ClickableLabelAccessible(label);
    if (auto *field = qobject_cast<CalculatorField *>(object))
        return new CalculatorFieldAccessible(field);
    if (auto *announcer = qobject_cast<ResultAnnouncer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    if (auto *window = qobject_cast<MainWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (qobject_cast<CalculatorPage *>(object) || qobject_cast<RegulationPage *>(object)
        || qobject_cast<CreditsPage *>(object))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    // Not one of these kinds: Qt goes on looking for an interface elsewhere.
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // A static local is initialised on the first call only, which is what keeps a second call from
    // registering again.
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tessivar
