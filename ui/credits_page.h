#pragma once

#include <QFrame>

namespace tessivar {

// The page shown at start: a picture, the project's contact lines, the
// disclaimer, an acknowledgement, and a label that ends the program.
class CreditsPage : public QFrame
{
    Q_OBJECT

public:
    explicit CreditsPage(QWidget *parent = nullptr);

Q_SIGNALS:
    void exitRequested();
};

} // namespace tessivar
