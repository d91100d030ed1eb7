#include "running_window_server.h"

#include <QSocketNotifier>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <utility>

namespace tessivar::platform::local {

namespace {

// A start that connected and has not yet said all of its line.
class PendingRequest final : public QObject
{
public:
    PendingRequest(QObject *parent, int connection, std::function<void(int, const QByteArray &)> done)
        : QObject(parent)
        , m_connection(connection)
        , m_readable(new QSocketNotifier(connection, QSocketNotifier::Read, this))
        , m_done(std::move(done))
    {
        // No timer for a start that never finishes its line: the running
        // window only reacts to events. Such a start's end closes its side,
        // and the read of nothing then lets the request go.
        connect(m_readable, &QSocketNotifier::activated, this, &PendingRequest::read);
    }

    ~PendingRequest() override { close(m_connection); }

    PendingRequest(const PendingRequest &) = delete;
    PendingRequest &operator=(const PendingRequest &) = delete;

private:
    void read()
    {
        char buffer[512];
        const ssize_t got = recv(m_connection, buffer, sizeof buffer, 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            m_line.append(buffer, got);
        if (const qsizetype end = m_line.indexOf('\n'); end >= 0)
            m_done(m_connection, m_line.left(end));
        else if (got > 0 && m_line.size() <= longestRequest)
            return; // more to come
        m_readable->setEnabled(false);
        deleteLater();
    }

    int m_connection;
    QSocketNotifier *m_readable;
    std::function<void(int, const QByteArray &)> m_done;
    QByteArray m_line;
};

// As the user asked for the window: restored, raised and given the keyboard.
void comeForward(QWidget *window, const QByteArray &activationToken)
{
    // Qt's Wayland platform activates a window with the token this variable
    // holds, once, where the compositor takes activation tokens.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

RunningWindowServer::RunningWindowServer(QWidget *window, int lock, int listening,
                                         QByteArray socketPath)
    : QObject(window)
    , m_window(window)
    , m_lock(lock)
    , m_listening(listening)
    , m_socketPath(std::move(socketPath))
{
    auto *startsWaiting = new QSocketNotifier(listening, QSocketNotifier::Read, this);
    connect(startsWaiting, &QSocketNotifier::activated, this, &RunningWindowServer::acceptStarts);
}

RunningWindowServer::~RunningWindowServer()
{
    // Removed while the lock is still held, so never a later run's socket.
    unlink(m_socketPath.constData());
    close(m_listening);
    close(m_lock);
}

void RunningWindowServer::acceptStarts()
{
    while (true) {
        const int connection = accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0)
            return;
        new PendingRequest(this, connection, [this](int answered, const QByteArray &request) {
            answer(answered, request);
        });
    }
}

void RunningWindowServer::answer(int connection, const QByteArray &request)
{
    if (!request.startsWith(forwardRequest))
        return;
    comeForward(m_window, request.mid(qsizetype(sizeof forwardRequest) - 1));
    // A few bytes to a socket just read from: they fit its buffer at once.
    (void)send(connection, forwardAnswer, sizeof forwardAnswer - 1, MSG_NOSIGNAL);
}

} // namespace tessivar::platform::local
