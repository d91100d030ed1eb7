#pragma once

#include <QWidget>

namespace tessivar {

// Tells a screen reader what a calculation wrote while the focus stays on
// the button that was pressed. It is a notification to assistive technology
// and draws nothing: each announcement shows it anew, and a reader presents
// a notification that appears. (A changed name or description of the focused
// button is not heard: Qt 6.4 sends the object in the change event where the
// reader expects the new text.)
class ResultAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit ResultAnnouncer(QWidget *parent = nullptr);

    // `what` is read first, then `meaning`, which may be empty.
    void announce(const QString &what, const QString &meaning);
    // Nothing stays announced once the fields change.
    void withdraw();
};

} // namespace tessivar
