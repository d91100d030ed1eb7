/*
 * Opens the two ends of a Unix-domain stream connection and hands back a bare descriptor for the
 * caller to close, or -1. Both ends turn the path into an address first, so an unusable path fails
 * before a descriptor exists.
 */
#include "unix_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace tessivar::platform::unix_socket {

namespace {

std::optional<sockaddr_un> addressOf(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero needs a byte too: where sun_path has 108 bytes, a path of 107 fits and
    // one of 108 is refused.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return address;
}

} // namespace

int connectTo(const QByteArray &path)
{
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address)
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int result;
    do
        result = connect(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int listenAt(const QByteArray &path)
{
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address)
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // A socket file outlives the process that bound it, and bind fails on a path that exists, even
    // with nobody listening.
    unlink(path.constData()); // left by a run that ended without removing it
    // The folder it is made in already keeps others out; this says so twice.
    if (bind(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0
        || chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace tessivar::platform::unix_socket
