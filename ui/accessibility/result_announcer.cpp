/*
 * Raises each announcement by hiding and then showing a widget of zero size, since show() on one
 * already visible would bring no new show event.
 */
#include "result_announcer.h"

namespace tessivar {

ResultAnnouncer::ResultAnnouncer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultAnnouncer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ResultAnnouncer::announce(const QString &what, const QString &meaning)
{
    hide();
    setAccessibleName(what);
    setAccessibleDescription(meaning);
    show();
}

void ResultAnnouncer::withdraw()
{
    hide();
}

} // namespace tessivar
