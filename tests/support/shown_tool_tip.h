#pragma once

// The tool tip a widget shows when the pointer rests on it, as the user
// sees it: the label on screen and its words.
#include <QApplication>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

struct ShownToolTip
{
    const QWidget *label = nullptr; // none if no tip is shown
    QString text;                   // as plain text, one line per line shown
};

// The tool tip on screen now.
inline ShownToolTip shownToolTip()
{
    ShownToolTip shown;
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->inherits("QTipLabel"))
            shown.label = top;
    }
    QTextDocument document;
    document.setHtml(QToolTip::text());
    shown.text = document.toPlainText();
    return shown;
}

// Rests the pointer, as far as the widget can tell, on `at`.
inline ShownToolTip restPointerOn(QWidget *widget, QPoint at = QPoint(5, 5))
{
    QHelpEvent rest(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &rest);
    return shownToolTip();
}

// Words and marks alone: where a text is broken into lines does not count.
inline QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return text.remove(blanks);
}
