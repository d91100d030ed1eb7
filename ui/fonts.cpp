#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tessivar {

const QStringList &songFamilies()
{
    static const QStringList families{
        QStringLiteral("宋体"),
        QStringLiteral("SimSun"),
        QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Source Han Serif SC"),
        QStringLiteral("AR PL UMing CN"),
    };
    return families;
}

namespace {

// The preferred families that are installed, best first. Asking Qt for a
// family that is missing makes it consult fontconfig for substitutes, some
// millions of instructions on the way to the first frame; a look-up in Qt's
// list of installed families costs next to nothing.
QStringList installedSongFamilies()
{
    const QStringList installed = QFontDatabase::families();
    QStringList found;
    for (const QString &family : songFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive))
            found.append(family);
    }
    return found.isEmpty() ? songFamilies() : found;
}

} // namespace

QFont songFont(qreal pointSize, bool bold)
{
    static const QStringList families = installedSongFamilies();
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace tessivar
