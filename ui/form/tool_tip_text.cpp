#include "tool_tip_text.h"

#include <QFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace tessivar {

namespace {

// One line of text, broken into lines no wider than width.
QStringList brokenLine(const QString &line, const QFont &font, int width)
{
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLineWidth(width);
        lines.append(line.mid(piece.textStart(), piece.textLength()).trimmed());
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString()); // an empty line stays one
    return lines;
}

} // namespace

QString toolTipText(const QString &explanation, const QFont &font, int width)
{
    QStringList lines;
    for (const QString &line : explanation.split(QLatin1Char('\n')))
        lines += brokenLine(line, font, width);
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    // Kept as broken here: a tool tip's own word wrap would break at 80
    // average characters, wider than a small screen.
    return QStringLiteral("<p style=\"white-space:pre\">") + lines.join(QStringLiteral("<br>"))
           + QStringLiteral("</p>");
}

} // namespace tessivar
