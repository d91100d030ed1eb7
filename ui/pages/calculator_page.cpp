#include "calculator_page.h"

#include "calculator_field.h"
#include "credits_text.h"
#include "ui/accessibility/result_announcer.h"
#include "ui/form/fonts.h"
#include "ui/form/ink_centred_label.h"
#include "ui/form/memory_release.h"
#include "ui/form/text_placement.h"
#include "ui/form/twips.h"
#include "ui/platform/platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <string_view>

namespace tessivar {

namespace {

constexpr qreal captionPointSize = 14.25;
constexpr int captionHeight = fromTwips(285);

std::u16string_view utf16(const QString &text)
{
    return {reinterpret_cast<const char16_t *>(text.constData()), std::size_t(text.size())};
}

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

InkCentredLabel *makeCaption(const NamedText &caption, QPoint at, QWidget *parent)
{
    auto *label = new InkCentredLabel(parent);
    label->setText(QString::fromUtf8(caption.text));
    label->setHalfWidthSpaces(true);
    label->setObjectName(QString::fromLatin1(caption.name));
    label->move(at); // sized to its text once its font is applied
    return label;
}

CalculatorField *makeField(const char *name, const QRect &geometry, QWidget *parent)
{
    auto *field = new CalculatorField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    return field;
}

QPushButton *makeButton(const char *name, const char *caption, const QRect &geometry,
                        QWidget *parent)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // Enter and Esc press no button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// What a caption names, for assistive technology: "执  行  费：" is "执行费".
QString captionNoun(const NamedText &caption)
{
    QString noun = QString::fromUtf8(caption.text);
    noun.remove(QLatin1Char(' '));
    noun.remove(QChar(u'：'));
    return noun;
}

// What of a field's text a calculation left unread, said of that field.
QString unreadNoteOf(const QLineEdit *field, const QString &note)
{
    return QStringLiteral("注意：%1%2").arg(field->accessibleName(), note);
}

void describe(QWidget *control, const QString &name, const QString &description)
{
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}

} // namespace

CalculatorPage::CalculatorPage(const CalculatorPageDescriptor &descriptor, QWidget *parent)
    : QFrame(parent)
    , m_descriptor(descriptor)
{
    setObjectName(QString::fromLatin1(descriptor.frameName));

    m_amountCaption = makeCaption(descriptor.amountCaption, QPoint(fromTwips(480), fromTwips(600)),
                                  this);
    m_feeCaption = makeCaption(descriptor.feeCaption, QPoint(fromTwips(480), fromTwips(1200)), this);
    m_amountField = makeField(descriptor.amountField, twipsRect(2280, 600, 2415, 375), this);
    m_feeField = makeField(descriptor.feeField, twipsRect(2280, 1200, 2415, 375), this);
    m_calculateButton = makeButton(descriptor.calculateButton, "计算",
                                   twipsRect(360, 2520, 1575, 375), this);
    m_reverseButton = makeButton(descriptor.reverseButton, "反算标的",
                                 twipsRect(2160, 2520, 1455, 375), this);
    m_exitButton = makeButton(descriptor.exitButton, "退出", twipsRect(3840, 2520, 1335, 375),
                              this);
    if (descriptor.exitButtonIndex >= 0)
        m_exitButton->setProperty("index", descriptor.exitButtonIndex);

    m_footer = new InkCentredLabel(this);
    m_footer->setText(QStringLiteral("Tessivar 开发组　计算结果仅供参考"));
    m_footer->setObjectName(QString::fromLatin1(descriptor.footer));
    m_footer->setGeometry(twipsRect(120, 3120, 5295, 255));
    m_announcer = new ResultAnnouncer(this);

    const QString amount = captionNoun(descriptor.amountCaption);
    const QString fee = captionNoun(descriptor.feeCaption);
    m_amountCaption->setBuddy(m_amountField);
    m_feeCaption->setBuddy(m_feeField);
    m_amountField->setAccessibleName(amount);
    m_amountField->setDescription(QStringLiteral("输入%1，单位为元").arg(amount));
    m_feeField->setAccessibleName(fee);
    m_feeField->setDescription(QStringLiteral("输入或显示%1，单位为元").arg(fee));
    describe(m_calculateButton, QStringLiteral("计算"),
             QStringLiteral("由%1计算%2，结果写入%2栏").arg(amount, fee));
    describe(m_reverseButton, QStringLiteral("反算标的"),
             QStringLiteral("由%2反算%1，结果写入%1栏").arg(amount, fee));
    describe(m_exitButton, QStringLiteral("退出"), QStringLiteral("关闭窗口并退出程序"));

    // An explanation holds for the two numbers a calculation wrote: an edit
    // of either field, a tab switch that empties them or the next
    // calculation takes it away.
    for (CalculatorField *field : {m_amountField, m_feeField}) {
        connect(field, &QLineEdit::textChanged, this, &CalculatorPage::clearExplanations);
        connect(field, &CalculatorField::calculationCopied, this,
                [this] { m_announcer->announce(QStringLiteral("已复制计算过程"), {}); });
        connect(field, &CalculatorField::nothingToCopy, this,
                [this] { m_announcer->announce(QStringLiteral("没有可复制的计算过程"), {}); });
        connect(field, &CalculatorField::explanationAsked, this,
                [this, field] { announceExplanation(field); });
    }
    connect(m_calculateButton, &QPushButton::clicked, this,
            [this] { calculate(fees::Direction::Forward); });
    connect(m_reverseButton, &QPushButton::clicked, this,
            [this] { calculate(fees::Direction::Reverse); });
    connect(m_exitButton, &QPushButton::clicked, this, &CalculatorPage::exitRequested);
}

void CalculatorPage::showEvent(QShowEvent *event)
{
    if (!m_fontsApplied)
        applyFonts();
    QFrame::showEvent(event);
}

// Loading the Song face and measuring captions in it is left until the page
// is first shown: the window opens on another page, and its first frame
// should not wait for fonts it does not draw.
void CalculatorPage::applyFonts()
{
    m_fontsApplied = true;
    const QFont song = songFont(captionPointSize);
    for (InkCentredLabel *caption : {m_amountCaption, m_feeCaption}) {
        caption->setFont(song);
        // Sized to its text, at a fixed height.
        caption->resize(int(std::ceil(caption->drawnTextWidth())), captionHeight);
    }
    for (CalculatorField *field : {m_amountField, m_feeField}) {
        field->setFont(song);
        centreTextInField(field);
    }
    // The footer reaches into the page's border: its text sits in the part
    // above the border, clear of it.
    const int underBorder = m_footer->geometry().bottom() - (height() - 1 - frameWidth());
    m_footer->setContentsMargins(0, 0, 0, std::max(0, underBorder));
}

std::array<QWidget *, 5> CalculatorPage::focusOrder() const
{
    std::array<QWidget *, 5> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = control(m_descriptor.focusOrder[i]);
    return order;
}

void CalculatorPage::calculate(fees::Direction direction)
{
    const fees::FieldTexts shown = fees::calculate(m_descriptor.feeKind, direction,
                                                   utf16(m_amountField->text()),
                                                   utf16(m_feeField->text()));
    const bool droppingLongText = holdsLongText(m_amountField) || holdsLongText(m_feeField);
    m_amountField->setText(fromUtf8(shown.amount));
    m_feeField->setText(fromUtf8(shown.fee));
    // After the texts: writing them takes away what explained the old ones.
    const bool forward = direction == fees::Direction::Forward;
    // The field read from explains only what of its text was left unread.
    CalculatorField *readFrom = forward ? m_amountField : m_feeField;
    CalculatorField *written = forward ? m_feeField : m_amountField;
    const QString unreadNote = fromUtf8(forward ? shown.amountExplanation : shown.feeExplanation);
    readFrom->setExplanation(unreadNote, unreadNoteOf(readFrom, unreadNote));
    written->setExplanation(
        fromUtf8(forward ? shown.feeExplanation : shown.amountExplanation),
        QStringLiteral("由%1算得，按 Shift+F1 听取计算过程").arg(readFrom->accessibleName()));
    announceResult(direction, fromUtf8(shown.amountExplanation), readFrom, unreadNote,
                   fromUtf8(shown.warning));
    const QString copied = calculationText(
        fromUtf8(forward ? shown.feeExplanation : shown.amountExplanation), readFrom, unreadNote);
    for (CalculatorField *field : {m_amountField, m_feeField})
        field->setCalculationText(copied);
    // Seen at once, not only on hovering: the number computed with is not
    // the one that was typed. Clear of both fields, the result among them,
    // and of the buttons the next press goes to.
    if (!unreadNote.isEmpty())
        readFrom->showExplanation(controlsOnScreen());
    if (droppingLongText)
        platform::returnFreedMemory();
}

// The focus stays on the button: a screen reader is told what was written,
// the fee, or the amount and what a marker in its place stands for, then
// what of the text read from was left unread, and a fee the schedule never
// charges.
void CalculatorPage::announceResult(fees::Direction direction, const QString &amountExplanation,
                                    const QLineEdit *readFrom, const QString &unreadNote,
                                    const QString &warning)
{
    const auto spoken = [](const QLineEdit *field) {
        return field->accessibleName() + QLatin1Char(' ') + field->text();
    };
    QStringList meaning;
    if (direction == fees::Direction::Reverse) {
        // Only a marker starts with "<" or ">": a number is written without.
        const QString amount = m_amountField->text();
        if (amount.startsWith(QLatin1Char('<')) || amount.startsWith(QLatin1Char('>')))
            meaning << amountExplanation;
    }
    if (!unreadNote.isEmpty())
        meaning << unreadNoteOf(readFrom, unreadNote);
    // A marker's meaning may hold the warning already: said once.
    if (!warning.isEmpty() && !meaning.join(QLatin1Char(' ')).contains(warning))
        meaning << warning;
    const QLineEdit *written = direction == fees::Direction::Forward ? m_feeField : m_amountField;
    m_announcer->announce(spoken(written), meaning.join(QLatin1Char(' ')));
}

// Shift+F1 in a field: what the tool tip shows, read whole, or that there
// is nothing to explain.
void CalculatorPage::announceExplanation(const CalculatorField *field)
{
    const QString explanation = field->explanation();
    m_announcer->announce(field->accessibleName() + QStringLiteral("：")
                              + (explanation.isEmpty() ? QStringLiteral("没有计算过程") : QString()),
                          explanation);
}

// Plain text for a note or a letter: the page, both fields as the
// calculation left them, what of the text read was left unread, how the
// written number was reached, and that it is for reference only. Nothing
// where the written number has no explanation.
QString CalculatorPage::calculationText(const QString &explanation, const QLineEdit *readFrom,
                                        const QString &unreadNote) const
{
    if (explanation.isEmpty())
        return {};
    QStringList lines{QString::fromUtf8(m_descriptor.tabCaption)};
    for (const QLineEdit *field : {m_amountField, m_feeField})
        lines << field->accessibleName() + QChar(u'：') + field->text();
    if (!unreadNote.isEmpty())
        lines << unreadNoteOf(readFrom, unreadNote);
    lines << QString() << explanation << QString()
          << QString::fromUtf8(credits::referenceOnlyStart)
                 + QString::fromUtf8(credits::referenceOnlyEnd);
    return lines.join(QLatin1Char('\n'));
}

void CalculatorPage::clearExplanations()
{
    for (CalculatorField *field : {m_amountField, m_feeField}) {
        field->setExplanation({}, {});
        field->setCalculationText({});
    }
    m_announcer->withdraw();
}

QRect CalculatorPage::controlsOnScreen() const
{
    QRect area;
    for (const QWidget *control : focusOrder())
        area |= QRect(control->mapToGlobal(QPoint()), control->size());
    return area;
}

QWidget *CalculatorPage::control(PageControl which) const
{
    switch (which) {
    case PageControl::AmountField:
        return m_amountField;
    case PageControl::FeeField:
        return m_feeField;
    case PageControl::CalculateButton:
        return m_calculateButton;
    case PageControl::ReverseButton:
        return m_reverseButton;
    case PageControl::ExitButton:
        return m_exitButton;
    }
    return nullptr;
}

} // namespace tessivar
