#pragma once

#include <QFrame>

class QTextEdit;

namespace tessivar {

// The page with the regulation's full text, read from the RTF document built
// into the program. The document is read the first time the page is shown,
// so that it costs nothing at start-up.
class RegulationPage : public QFrame
{
    Q_OBJECT

public:
    explicit RegulationPage(QWidget *parent = nullptr);

    [[nodiscard]] QTextEdit *view() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadDocument();

    QTextEdit *m_view;
    bool m_loaded = false;
};

} // namespace tessivar
