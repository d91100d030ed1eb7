#include "calculator_field.h"

#include "ui/form/tip_placement.h"
#include "ui/form/tool_tip_text.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <algorithm>
#include <limits>

namespace tessivar {

namespace {

constexpr QKeyCombination copyCalculationKeys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C);

} // namespace

CalculatorField::CalculatorField(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max()); // no length limit
    // The blink's timer runs in the line edit's own text control.
    for (QObject *child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
            m_lineControl = child;
            child->installEventFilter(this);
        }
    }
}

void CalculatorField::setDescription(const QString &description)
{
    m_description = description;
    if (toolTip().isEmpty())
        setAccessibleDescription(description);
}

void CalculatorField::setExplanation(const QString &explanation, const QString &summary)
{
    if (toolTip() == explanation && (explanation.isEmpty() || accessibleDescription() == summary))
        return; // every keystroke asks to take away an explanation already gone
    // A tip on screen would otherwise stay until the pointer moves.
    if (QToolTip::isVisible() && QToolTip::text() == m_toolTipShown)
        QToolTip::hideText();
    setToolTip(explanation);
    // The whole explanation, read at every visit of the focus, would bury
    // the field's name and number under ten lines.
    setAccessibleDescription(explanation.isEmpty() ? m_description : summary);
}

void CalculatorField::setCalculationText(const QString &text)
{
    m_calculationText = text;
}

void CalculatorField::copyCalculation()
{
    if (m_calculationText.isEmpty()) {
        Q_EMIT nothingToCopy();
        return;
    }
    QGuiApplication::clipboard()->setText(m_calculationText, QClipboard::Clipboard);
    Q_EMIT calculationCopied();
}

bool CalculatorField::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || toolTip().isEmpty())
        return QLineEdit::event(event);
    showExplanationAt(static_cast<QHelpEvent *>(event)->globalPos(), toolTipDuration());
    return true;
}

void CalculatorField::focusInEvent(QFocusEvent *event)
{
    // Tab selects the whole text on the way in, and the line edit tells
    // assistive technology of that selection before Qt tells it of the
    // focus: Orca said the number and "selected" for the selection, then
    // again with the field. The field's state holds the selection when the
    // focus is told, which says it once.
    {
        const QSignalBlocker quiet(m_lineControl);
        QLineEdit::focusInEvent(event);
    }
    update();
    updateMicroFocus();
}

void CalculatorField::focusOutEvent(QFocusEvent *event)
{
    // The line edit drops its selection as the focus leaves, and told of
    // it, Orca said "Text unselected." of a field the user was leaving, a
    // tab switch included.
    {
        const QSignalBlocker quiet(m_lineControl);
        QLineEdit::focusOutEvent(event);
    }
    update();
}

void CalculatorField::showExplanation(const QRect &keepClear)
{
    if (toolTip().isEmpty())
        return;
    const QRect clear = keepClear.isEmpty() ? QRect(mapToGlobal(QPoint()), size()) : keepClear;
    // Asked for without the pointer, it stays until the user goes on: no
    // pointer movement takes it away, and there is no time to read it in.
    showExplanationAt(clear.bottomLeft(), std::numeric_limits<int>::max());
    // Qt puts a tip a pointer's height below the point, the way it keeps
    // clear of a pointer that is not there: the tip goes where it was meant.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto tip = std::find_if(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && window->objectName() == QLatin1String("qtooltip_label");
    });
    if (tip != windows.end()) {
        const QScreen *screen = (*tip)->screen();
        (*tip)->move(tipPlaceClearOf((*tip)->frameGeometry().size(), clear,
                                     screen->availableGeometry()));
    }
    if (!m_shownUntilInput) {
        m_shownUntilInput = true;
        qApp->installEventFilter(this);
    }
}

void CalculatorField::showExplanationAt(const QPoint &globalPos, int displayTime)
{
    const QScreen *screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = this->screen();
    // The tip's own margins and frame, on each side, with room to spare.
    constexpr int tipMargins = 16;
    m_toolTipShown = toolTipText(toolTip(), QToolTip::font(),
                                 screen->geometry().width() - tipMargins);
    QToolTip::showText(globalPos, m_toolTipShown, this, {}, displayTime);
}

// Any key but a modifier alone, or any click, takes the explanation away.
bool CalculatorField::isNextInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        return key < Qt::Key_Shift || key > Qt::Key_ScrollLock;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        return true;
    default:
        return false;
    }
}

bool CalculatorField::eventFilter(QObject *watched, QEvent *event)
{
    if (m_shownUntilInput && isNextInput(event)) {
        m_shownUntilInput = false;
        qApp->removeEventFilter(this);
        if (QToolTip::isVisible() && QToolTip::text() == m_toolTipShown)
            QToolTip::hideText();
    }
    if (watched != m_lineControl)
        return false;
    if (event->type() == QEvent::Timer && text().size() >= longPaste)
        return true; // a blink that would cost a whole repaint
    return QLineEdit::eventFilter(watched, event);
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
    // Ctrl+Shift+C types nothing, whether or not there is a calculation to copy.
    if (event->keyCombination() == copyCalculationKeys) {
        event->accept();
        copyCalculation();
        return;
    }
    if (event == QKeySequence::WhatsThis) {
        m_explanationAsked = true;
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CalculatorField::keyReleaseEvent(QKeyEvent *event)
{
    // Shown on the key's release: a tool tip hides at any key event, the
    // release of the key that asked for it included. Shift may be up by then.
    if (m_explanationAsked && event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
        m_explanationAsked = false;
        event->accept();
        showExplanation();
        Q_EMIT explanationAsked();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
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

void CalculatorField::paintEvent(QPaintEvent *event)
{
    if (text().size() < longPaste) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    // Laid out as a line edit lays out a text scrolled to its start.
    constexpr int horizontalMargin = 2;
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const QFontMetrics metrics(font());
    const int lineTop = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    const QPoint origin(contents.x() + horizontalMargin, lineTop + metrics.ascent());
    const QString start = text().left(contents.width()); // no character is narrower than a pixel
    painter.setClipRect(contents);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(origin, start);
    if (hasFocus() && cursorPosition() <= start.size()) {
        const int x = origin.x() + metrics.horizontalAdvance(start.left(cursorPosition()));
        painter.fillRect(QRect(x, lineTop, 1, metrics.height()), palette().color(QPalette::Text));
    }
}

void CalculatorField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own paste goes the same way as Ctrl+V.
    if (auto *pasteAction = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this, [this] {
            if (!pasteLongText(QClipboard::Clipboard))
                paste();
        });
    }
    // Beside the menu's own copy, with its keys shown the way Qt shows theirs.
    auto *copyCalculationAction = new QAction(
        QStringLiteral("复制计算过程\t")
            + QKeySequence(copyCalculationKeys).toString(QKeySequence::NativeText),
        menu);
    copyCalculationAction->setEnabled(!m_calculationText.isEmpty());
    connect(copyCalculationAction, &QAction::triggered, this, &CalculatorField::copyCalculation);
    const QList<QAction *> actions = menu->actions();
    const auto copy = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->objectName() == QLatin1String("edit-copy");
    });
    menu->insertAction(copy == actions.end() || copy + 1 == actions.end() ? nullptr : *(copy + 1),
                       copyCalculationAction);
    menu->popup(event->globalPos());
}

} // namespace tessivar
