#pragma once

#include <QAccessibleWidget>

#include <optional>

class QLineEdit;

namespace tessivar {

// What assistive technology reads and edits of a calculator field. Qt's own
// line-edit text interface looks for word boundaries with a loop that, in the
// Qt of Debian 12, never ends at the end of a text: a screen reader asking
// for the word at the caret after Ctrl+Right froze the program for good. And
// it told every character's attribute run as empty, so that a reader joining
// the runs up dropped the last character ("330 selected" for 3300). Here
// every question is answered from the field's text in one pass
// (text_items.h), and the one attribute run covers the whole text.
class CalculatorFieldAccessible : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface
{
public:
    explicit CalculatorFieldAccessible(QLineEdit *field);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                         int *startOffset, int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    [[nodiscard]] QLineEdit *field() const;
    // A reader's offset in the text: -1 stands for the end and -2 for the
    // caret; none for any other offset outside the text.
    [[nodiscard]] std::optional<int> offsetInText(int offset) const;
    // An offset to edit or select at: outside the text, its nearer end.
    [[nodiscard]] int offsetToEdit(int offset) const;
    template<typename Find>
    QString item(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                 int *endOffset, Find find) const;
};

} // namespace tessivar
