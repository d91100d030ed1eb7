#pragma once

#include "calculator_field.h"
#include "calculator_page_descriptor.h"

#include <QFrame>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessivar {

class InkCentredLabel;
class ResultAnnouncer;

// One calculator page: amount and fee fields, "计算", "反算标的" and "退出".
// A click reads both fields, lets the fee rules compute, and writes both back.
class CalculatorPage : public QFrame
{
    Q_OBJECT

public:
    explicit CalculatorPage(const CalculatorPageDescriptor &descriptor, QWidget *parent = nullptr);

    [[nodiscard]] const CalculatorPageDescriptor &descriptor() const { return m_descriptor; }
    [[nodiscard]] QLineEdit *amountField() const { return m_amountField; }
    [[nodiscard]] QLineEdit *feeField() const { return m_feeField; }
    [[nodiscard]] QWidget *control(PageControl which) const;
    // The page's controls in keyboard focus order.
    [[nodiscard]] std::array<QWidget *, 5> focusOrder() const;

Q_SIGNALS:
    void exitRequested();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyFonts();
    void calculate(fees::Direction direction);
    void announceResult(fees::Direction direction, const QString &amountExplanation,
                        const QLineEdit *readFrom, const QString &unreadNote,
                        const QString &warning);
    void announceExplanation(const CalculatorField *field);
    [[nodiscard]] QString calculationText(const QString &explanation, const QLineEdit *readFrom,
                                          const QString &unreadNote) const;
    void clearExplanations();
    // Where the fields and buttons are, in the screen's coordinates.
    [[nodiscard]] QRect controlsOnScreen() const;

    const CalculatorPageDescriptor m_descriptor;
    InkCentredLabel *m_amountCaption;
    InkCentredLabel *m_feeCaption;
    CalculatorField *m_amountField;
    CalculatorField *m_feeField;
    QPushButton *m_calculateButton;
    QPushButton *m_reverseButton;
    QPushButton *m_exitButton;
    QLabel *m_footer;
    ResultAnnouncer *m_announcer;
    bool m_fontsApplied = false;
};

} // namespace tessivar
