#include "qt_translation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace tessivar {

void installQtTranslation()
{
    const QString name = QStringLiteral("qtbase_zh_CN");
    if (qApp->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(qApp);
    translator->setObjectName(name);
    // Built in: it is there unless the build is broken, which the tests show.
    if (translator->load(QStringLiteral(":/translations/qtbase_zh_CN.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace tessivar
