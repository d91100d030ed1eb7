#pragma once

#include <QFrame>

namespace tessivar {

class ClickableLabel;

// The page shown at start: a picture, the project's contact lines, the
// disclaimer, an acknowledgement, and a label that ends the program.
class CreditsPage : public QFrame
{
    Q_OBJECT

public:
    explicit CreditsPage(QWidget *parent = nullptr);

    // "退   出": a click, or Space or Enter with the focus on it, ends the program.
    [[nodiscard]] ClickableLabel *exitLabel() const { return m_exitLabel; }

Q_SIGNALS:
    void exitRequested();

private:
    ClickableLabel *m_exitLabel = nullptr;
};

} // namespace tessivar
