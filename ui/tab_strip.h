#pragma once

#include <QWidget>

#include <vector>

class QFrame;
class QTabBar;

namespace tessivar {

// A row of tabs across the top with one page frame per tab below it; only
// the current tab's frame is shown. Frames keep one fixed place and colour.
class TabStrip : public QWidget
{
    Q_OBJECT

public:
    explicit TabStrip(QWidget *parent = nullptr);

    // Takes ownership of the frame, places it and gives it the page colour.
    // The description is the tab's tool tip, and what assistive technology reads.
    void addPage(const QString &caption, const QString &description, QFrame *frame);

    [[nodiscard]] int currentIndex() const;
    void setCurrentIndex(int index);
    [[nodiscard]] QTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] QFrame *frame(int index) const { return m_frames.at(std::size_t(index)); }

Q_SIGNALS:
    // Another tab was selected, by mouse, keyboard or code.
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFrame(int index);

    QTabBar *m_tabBar;
    std::vector<QFrame *> m_frames;
};

} // namespace tessivar
