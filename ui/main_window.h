#pragma once

#include <QWidget>

#include <array>

class QLineEdit;

namespace tessivar {

class CalculatorPage;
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
    // The calculator page on a tab from DivorceTab to PreservationTab.
    [[nodiscard]] CalculatorPage *calculatorPage(Tab tab) const { return m_calculatorPages.at(tab); }
    // The eight calculator fields, in the order a tab change empties them.
    [[nodiscard]] const std::array<QLineEdit *, 8> &calculatorFields() const
    {
        return m_calculatorFields;
    }

    // Closes the window; being the only one, the program ends with it.
    void exitProgram();

private:
    void clearCalculatorFields();
    void setFocusOrder(const QList<QWidget *> &order);
    void addTabSwitchingKeys();
    void addContextMenuKey();

    TabStrip *m_tabStrip = nullptr;
    std::array<CalculatorPage *, 4> m_calculatorPages{}; // in tab order
    std::array<QLineEdit *, 8> m_calculatorFields{};     // in the order they are emptied
};

} // namespace tessivar
