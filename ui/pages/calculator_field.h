#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace tessivar {

// A calculator page's text field. It pastes as any line edit does, except a
// long text: a line edit records every pasted character as a step to undo,
// and keeps that room, many times the text's own size, when the field is
// emptied. A long text is pasted as one change of the whole text instead,
// which leaves nothing to undo and nothing behind.
//
// Every repaint of a line edit shapes its whole text again, which for a long
// text keeps the processor busy on each blink of the cursor and each change
// of focus. While the field holds a long text it draws the start of it
// itself, as much as fits, and its cursor stays lit instead of blinking: even
// with that cheap repaint, each blink finds the cursor in the whole layout,
// work a field left alone should not do.
class CalculatorField : public QLineEdit
{
    Q_OBJECT

public:
    // Pastes of at least this many characters replace the text whole.
    static constexpr qsizetype longPaste = 64 * 1024;

    explicit CalculatorField(QWidget *parent = nullptr);

    // Ctrl+V, Shift+Insert and the context menu paste the clipboard, a middle
    // click the X11 selection; every one of them asks here first. Pastes a
    // long text as one change and says so; a shorter one is left to the
    // line edit, which makes it one step to undo.
    bool pasteLongText(QClipboard::Mode mode);

    // What the field is for, read by assistive technology while the field
    // holds nothing a calculation explained.
    void setDescription(const QString &description);
    // How a calculation reached the text it just wrote: shown whole as the
    // tool tip, broken into lines that fit the screen the pointer is on, and
    // read whole at Shift+F1. Assistive technology reads `summary`, one short
    // line, as the description each time the focus comes by. An empty
    // explanation brings back the field's own description.
    void setExplanation(const QString &explanation, const QString &summary);
    [[nodiscard]] QString explanation() const { return toolTip(); }
    // Shows the explanation as a tool tip until the next key or click, for a
    // keyboard user who sees the screen: Shift+F1, the "What's This" key,
    // and a calculation that read the field only in part. It stays clear of
    // `keepClear` (in the screen's coordinates; the field itself where
    // empty): under it where the screen has room, else above it. Without an
    // explanation there is nothing to show, as for the mouse.
    void showExplanation(const QRect &keepClear = {});

    // What "复制计算过程" (Ctrl+Shift+C, or the context menu) puts on the
    // clipboard: the calculation that wrote the field, as its page tells it.
    // Empty while there is nothing to explain: the item is then disabled and
    // the keys copy nothing.
    void setCalculationText(const QString &text);

Q_SIGNALS:
    // The calculation is on the clipboard, for the page to announce.
    void calculationCopied();
    // Ctrl+Shift+C found nothing to copy; nothing was copied or typed.
    void nothingToCopy();
    // Shift+F1 or the "What's This" key asked for the explanation, for the
    // page to announce it, or that there is none.
    void explanationAsked();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Shows the explanation at a point of the screen, broken into lines
    // that fit that screen.
    void showExplanationAt(const QPoint &globalPos, int displayTime);
    [[nodiscard]] static bool isNextInput(const QEvent *event);
    void copyCalculation();

    QString m_description;
    QString m_calculationText;
    QString m_toolTipShown; // the explanation as last shown, broken into lines
    QObject *m_lineControl = nullptr; // the line edit's own text control, which blinks the cursor
    bool m_explanationAsked = false;
    bool m_shownUntilInput = false; // watching the whole program for the next key or click
};

} // namespace tessivar
