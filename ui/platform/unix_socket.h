#pragma once

#include <QByteArray>

// Local stream sockets, reachable before the QApplication exists.
namespace tessivar::platform::unix_socket {

// A connected socket to the one at PATH, close-on-exec; -1 where nothing
// listens there (or the path does not fit a socket address).
[[nodiscard]] int connectTo(const QByteArray &path);

// A socket listening at PATH, close-on-exec and non-blocking, which only its
// owner may connect to; -1 where it cannot be made. Removes what PATH names
// first: the caller is the only one who may listen there.
[[nodiscard]] int listenAt(const QByteArray &path);

} // namespace tessivar::platform::unix_socket
