#include "fonts.h"

#include "ui/platform/platform.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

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

const QStringList &dialogFamilies()
{
    static const QStringList families = platform::dialogFamilies();
    return families;
}

namespace {

constexpr qreal dialogPointSize = 9;

// The preferred families that are installed, best first. Asking Qt for a
// family that is missing makes it consult fontconfig for substitutes, a
// costly search on the way to the first frame; a look-up in Qt's list of
// installed families costs next to nothing.
QStringList installed(const QStringList &preferred)
{
    static const QStringList all = QFontDatabase::families();
    QStringList found;
    for (const QString &family : preferred) {
        if (all.contains(family, Qt::CaseInsensitive))
            found.append(family);
    }
    return found.isEmpty() ? preferred : found;
}

} // namespace

QFont dialogFont()
{
    static const QStringList families = installed(dialogFamilies());
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(dialogPointSize);
    return font;
}

QFont songFont(qreal pointSize, bool bold)
{
    static const QStringList families = installed(songFamilies());
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QString withHalfWidthSpaces(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal half = metrics.horizontalAdvance(QChar(u'中')) / 2;
    constexpr QChar enSpace(u'\u2002');
    constexpr qreal tolerance = 0.05; // pixels
    if (std::abs(metrics.horizontalAdvance(QLatin1Char(' ')) - half) < tolerance
        || std::abs(metrics.horizontalAdvance(enSpace) - half) >= tolerance)
        return text;
    QString drawn = text;
    drawn.replace(QLatin1Char(' '), enSpace);
    return drawn;
}

} // namespace tessivar
