#include "local_running_window.h"

#include "messages.h"
#include "running_window_server.h"
#include "unix_socket.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QWidget>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

namespace tessivar::platform::local {

namespace {

using Clock = std::chrono::steady_clock;

// How long a start waits for the running one to answer: on a loaded machine
// it may still be between taking the lock and listening.
constexpr auto answerTime = std::chrono::seconds(5);

// A descriptor, closed when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] explicit operator bool() const { return m_fd >= 0; }
    [[nodiscard]] int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

struct Paths
{
    QByteArray lock;
    QByteArray socket;
};

// A folder only this user may enter: one in the runtime folder, else one in
// /tmp named after the user. None where what is there is not such a folder.
std::optional<QByteArray> privateFolder()
{
    const QByteArray runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray folder = runtimeFolder.startsWith('/')
                                  ? runtimeFolder + "/tessivar"
                                  : "/tmp/tessivar-" + QByteArray::number(getuid());
    (void)mkdir(folder.constData(), S_IRWXU); // there already from an earlier run, as a rule
    struct stat status{};
    if (lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode)
        || status.st_uid != getuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return std::nullopt;
    return folder;
}

// The desktop's name where it makes a plain file name (wayland-0), else a
// digest of it (an absolute WAYLAND_DISPLAY).
QByteArray fileNameOf(const QString &desktop)
{
    const QByteArray name = desktop.toUtf8();
    const bool plain = !name.isEmpty() && name.size() <= 40 && !name.startsWith('.')
                       && std::all_of(name.begin(), name.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '-'
                                     || c == '_' || c == '.';
                          });
    if (plain)
        return name;
    return "display-" + QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16);
}

std::optional<Paths> pathsFor(const QString &desktop)
{
    const std::optional<QByteArray> folder = privateFolder();
    if (!folder)
        return std::nullopt;
    const QByteArray base = *folder + '/' + fileNameOf(desktop);
    return Paths{base + ".lock", base + ".socket"};
}

int openLock(const QByteArray &path)
{
    return open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

// The activation token the desktop gave this start, where it fits a request.
QByteArray activationToken()
{
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (token.contains('\n') || token.size() > longestRequest / 2)
        token.clear();
    return token;
}

// Whether the running one took the request and answered it by the end.
bool askedForward(int connection, const QByteArray &line, Clock::time_point end)
{
    if (send(connection, line.constData(), size_t(line.size()), MSG_NOSIGNAL) != line.size())
        return false;
    QByteArray answer;
    pollfd readable{connection, POLLIN, 0};
    while (!answer.endsWith('\n')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0)
            return false;
        char buffer[64];
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        answer.append(buffer, got);
    }
    return answer == forwardAnswer;
}

} // namespace

bool bringRunningWindowForward(const QString &desktop)
{
    const std::optional<Paths> paths = pathsFor(desktop);
    if (!paths)
        return false;
    const Descriptor lock(openLock(paths->lock));
    if (!lock)
        return false;
    const QByteArray token = activationToken();
    const QByteArray line = forwardRequest + token + '\n';
    const Clock::time_point end = Clock::now() + answerTime;
    while (true) {
        if (const Descriptor running(unix_socket::connectTo(paths->socket));
            running && askedForward(running.get(), line, end)) {
            // A compositor raises a window only for a token it gave out; a
            // start from a shell has none, so the user may not see the window
            // come forward and is told where it is instead.
            if (token.isEmpty())
                messages::complain(messages::text(messages::Message::WindowAlreadyOpen));
            return true;
        }
        // A lock nobody holds: no Tessivar runs, whatever socket is left.
        if (flock(lock.get(), LOCK_SH | LOCK_NB) == 0)
            return false;
        if (Clock::now() >= end) {
            messages::complain(messages::text(messages::Message::RunningWindowDoesNotAnswer));
            return true;
        }
        // It holds the lock and is about to listen.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool claimRunningWindow(QWidget *window, const QString &desktop)
{
    const std::optional<Paths> paths = pathsFor(desktop);
    if (!paths)
        return true; // nowhere to keep a lock: nothing to share
    Descriptor lock(openLock(paths->lock));
    if (!lock)
        return true;
    if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
        return errno != EWOULDBLOCK; // held: another start claimed first
    Descriptor listening(unix_socket::listenAt(paths->socket));
    if (!listening) {
        // The lock is kept for the life of the process all the same: later
        // starts find it, and say that this one does not answer.
        (void)lock.release();
        return true;
    }
    new RunningWindowServer(window, lock.release(), listening.release(), paths->socket);
    return true;
}

} // namespace tessivar::platform::local
