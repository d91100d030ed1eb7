/*
 * Lets a screen reader read, select and edit the text of a line edit. Nothing is cached: each
 * answer comes from the live field, so it can't fall behind what the user types. Offsets pass
 * through offsetInText(), which refuses those outside the text, for item and attribute questions,
 * or through offsetToEdit(), which clamps them, for ranges, the caret and edits. The three
 * questions about text around an offset share item(), and inserting and deleting are both done by
 * replaceText().
 */
#include "calculator_field_accessible.h"

#include "text_items.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace tessivar {

CalculatorFieldAccessible::CalculatorFieldAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

QLineEdit *CalculatorFieldAccessible::field() const
{
    return static_cast<QLineEdit *>(widget());
}

// The caller turns the void pointer straight back into the interface it asked for. With several
// base classes each lies at its own address, so the conversion to the right base must happen
// before the type is lost.
void *CalculatorFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CalculatorFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (field()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    state.selectableText = true;
    return state;
}

QString CalculatorFieldAccessible::text(QAccessible::Text type) const
{
    // The same string that offsets are counted in, so value and text questions agree.
    if (type == QAccessible::Value)
        return field()->text();
    return QAccessibleWidget::text(type);
}

void CalculatorFieldAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // A read-only field ignores the request without a word, as replaceText() does.
    if (!field()->isReadOnly())
        field()->setText(text);
}

// With "3300" and the caret at 2, -1 gives 4 and -2 gives 2. The end, 4, is a valid offset though
// no character stands there; 5 and -3 give none.
std::optional<int> CalculatorFieldAccessible::offsetInText(int offset) const
{
    if (offset == -1)
        return characterCount();
    if (offset == -2)
        return cursorPosition();
    if (offset < 0 || offset > characterCount())
        return std::nullopt;
    return offset;
}

// Only -1 has a special meaning here. In "3300", 9 becomes 4, and other negative offsets, -2 among
// them, become 0.
int CalculatorFieldAccessible::offsetToEdit(int offset) const
{
    if (offset == -1)
        return characterCount();
    return std::clamp(offset, 0, characterCount());
}

void CalculatorFieldAccessible::selection(int selectionIndex, int *startOffset,
                                          int *endOffset) const
{
    // None: the bridge then tells the caret's position.
    *startOffset = *endOffset = -1;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int CalculatorFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

// A line edit holds one selection, so adding one replaces what was selected.
void CalculatorFieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void CalculatorFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void CalculatorFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int start = offsetToEdit(startOffset);
    // The length may be negative, which a line edit takes as selecting backwards: from 3 to 1
    // selects the characters at 1 and 2 and leaves the caret at 1.
    field()->setSelection(start, offsetToEdit(endOffset) - start);
}

int CalculatorFieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void CalculatorFieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(offsetToEdit(position));
}

QString CalculatorFieldAccessible::text(int startOffset, int endOffset) const
{
    const QString whole = field()->text();
    const int start = offsetToEdit(startOffset);
    const int end = offsetToEdit(endOffset);
    // A reversed range is empty, not swapped. From 0 to -1 is the whole text.
    if (start >= end)
        return {};
    return whole.mid(start, end - start);
}

template<typename Find>
QString CalculatorFieldAccessible::item(int offset, QAccessible::TextBoundaryType boundary,
                                        int *startOffset, int *endOffset, Find find) const
{
    const std::optional<int> at = offsetInText(offset);
    if (!at) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const QString whole = field()->text();
    // The search gets a plain offset from 0 up to and including the text's length, with -1 and -2
    // already resolved. It returns a range whose end is one past the last character.
    const TextItem found = find(whole, *at, boundary);
    *startOffset = found.start;
    *endOffset = found.end;
    return whole.mid(found.start, found.end - found.start);
}

QString CalculatorFieldAccessible::textBeforeOffset(int offset,
                                                    QAccessible::TextBoundaryType boundaryType,
                                                    int *startOffset, int *endOffset) const
{
    return item(offset, boundaryType, startOffset, endOffset, textItemBefore);
}

QString CalculatorFieldAccessible::textAfterOffset(int offset,
                                                   QAccessible::TextBoundaryType boundaryType,
                                                   int *startOffset, int *endOffset) const
{
    return item(offset, boundaryType, startOffset, endOffset, textItemAfter);
}

QString CalculatorFieldAccessible::textAtOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int *startOffset, int *endOffset) const
{
    return item(offset, boundaryType, startOffset, endOffset, textItemAt);
}

int CalculatorFieldAccessible::characterCount() const
{
    return int(field()->text().size());
}

QRect CalculatorFieldAccessible::characterRect(int offset) const
{
    const QString whole = field()->text();
    // Here -1 and -2 have no special meaning, and the end of the text has no character to measure.
    if (offset < 0 || offset >= whole.size())
        return {};
    // Measured from the caret, which the field keeps in view. A character
    // further from it than the field is wide in pixels is out of view: none
    // is narrower than a pixel.
    const int caretOffset = field()->cursorPosition();
    if (std::abs(offset - caretOffset) > field()->width())
        return {};
    // The caret's rectangle is in the field's own coordinates and already allows for scrolling, so
    // other characters can be placed by their distance from it.
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(field()->font());
    const int from = std::min(offset, caretOffset);
    const int between = metrics.horizontalAdvance(whole.mid(from, std::abs(offset - caretOffset)));
    // With the caret at offset 2 and x 20, and digits 8 pixels wide, the character at 0 starts at
    // 20 - 16 = 4 and the one at 3 at 20 + 8 = 28.
    const int x = caret.x() + (offset < caretOffset ? -between : between);
    const TextItem character = textItemAt(whole, offset, QAccessible::CharBoundary);
    const int width
        = metrics.horizontalAdvance(whole.mid(character.start, character.end - character.start));
    return {field()->mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height())};
}

int CalculatorFieldAccessible::offsetAtPoint(const QPoint &point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

// The field scrolls to keep its caret in view, so moving the caret is the way to scroll. The start
// is set last and is where the caret stays; a selection is lost.
void CalculatorFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

QString CalculatorFieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The field's text has one look throughout: one run, and no attribute
    // that differs from the field's own.
    if (!offsetInText(offset)) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void CalculatorFieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

// Both ends are the same, so nothing is replaced. An offset of -1 appends.
void CalculatorFieldAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void CalculatorFieldAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (field()->isReadOnly())
        return;
    // As a line edit's own interface does: one change of the whole text.
    const int start = offsetToEdit(startOffset);
    // A reversed range shrinks to nothing at its start: from 3 to 1 inserts at 3 and removes no
    // character.
    const int end = std::max(start, offsetToEdit(endOffset));
    QString whole = field()->text();
    whole.replace(start, end - start, text);
    // Setting the whole text also puts the caret at the end and clears the undo history.
    field()->setText(whole);
}

} // namespace tessivar
