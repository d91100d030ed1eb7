#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;
class QWidget;

namespace tessivar::platform::local {

// What a later start writes, one line: the request and its activation token,
// possibly empty; and the line the running one answers once its window is
// forward.
inline constexpr char forwardRequest[] = "forward ";
inline constexpr char forwardAnswer[] = "ok\n";
// The longest request line taken.
inline constexpr qsizetype longestRequest = 4096;

// Holds the lock and the listening socket for as long as the window lives,
// and brings the window forward for each start that asks.
class RunningWindowServer final : public QObject
{
public:
    // Takes over both descriptors.
    RunningWindowServer(QWidget *window, int lock, int listening, QByteArray socketPath);
    ~RunningWindowServer() override;

    RunningWindowServer(const RunningWindowServer &) = delete;
    RunningWindowServer &operator=(const RunningWindowServer &) = delete;

private:
    void acceptStarts();
    void answer(int connection, const QByteArray &request);

    QWidget *m_window;
    int m_lock;
    int m_listening;
    QByteArray m_socketPath;
};

} // namespace tessivar::platform::local
