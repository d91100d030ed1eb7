/*
 * A line edit that handles long pastes itself, whether they come from the keyboard, the middle
 * button or the context menu. Each route tries pasteLongText() first and falls back to QLineEdit
 * when it returns false, which it does before touching the text.
 */
#include "calculator_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <limits>

namespace tessivar {

CalculatorField::CalculatorField(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max()); // no length limit
}

bool CalculatorField::pasteLongText(QClipboard::Mode mode)
{
    if (isReadOnly())
        return false;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.size() < longPaste)
        return false;
    // The selection, or nothing at the cursor, is replaced by the text.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    QString whole = text();
    whole.replace(start, length, pasted);
    // The whole text is set in one step. setText() emits textChanged but not textEdited and leaves
    // the cursor at the end, so the cursor is then put right after the pasted part.
    setText(whole);
    setCursorPosition(int(start + pasted.size()));
    return true;
}

void CalculatorField::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Paste && pasteLongText(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CalculatorField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()
        && pasteLongText(QClipboard::Selection)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CalculatorField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own paste goes the same way as Ctrl+V.
    if (auto *pasteAction = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        // Without this the menu's built-in paste would run as well and insert the text twice.
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this, [this] {
            if (!pasteLongText(QClipboard::Clipboard))
                paste();
        });
    }
    // popup() returns at once, so the menu must outlive this function; it deletes itself on
    // closing.
    menu->popup(event->globalPos());
}

} // namespace tessivar
