#pragma once

#include "idle_memory_release.h"

#include <QWidget>

#include <array>

class QLineEdit;

namespace tessivar {

class TabStrip;

// The program's one window: borderless, of fixed size, holding the tab strip
// with the four calculator pages, the regulation page and the credits page.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    enum Tab { DivorceTab, PropertyTab, EnforcementTab, PreservationTab, RegulationTab, CreditsTab };

    explicit MainWindow(QWidget *parent = nullptr);

    [[nodiscard]] TabStrip *tabStrip() const { return m_tabStrip; }

    // Closes the window; being the only one, the program ends with it.
    void exitProgram();

private:
    void clearCalculatorFields();
    void setFocusOrder(const QList<QWidget *> &order);

    TabStrip *m_tabStrip;
    std::array<QLineEdit *, 8> m_calculatorFields{}; // in the order they are emptied
    IdleMemoryRelease m_memoryRelease;
};

} // namespace tessivar
