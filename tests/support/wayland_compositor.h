#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <xcb/xcb.h>

#include <QFileInfo>
#include <QPoint>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

// A Wayland compositor with its Xwayland, for tests that run X clients in a
// Wayland session. It starts before the test's QApplication, which connects
// to the Xwayland it names in DISPLAY; so it does without an event loop.
class WaylandCompositor
{
public:
    WaylandCompositor() = default;
    WaylandCompositor(const WaylandCompositor &) = delete;
    WaylandCompositor &operator=(const WaylandCompositor &) = delete;
    ~WaylandCompositor() { stop(); }

    // Runs COMMAND, its output in LOG, and waits for its Xwayland to answer;
    // then points DISPLAY (and XAUTHORITY) at it and WAYLAND_DISPLAY at
    // SOCKET. Says what failed, or nothing.
    [[nodiscard]] QString start(QStringList command, const QByteArray &socket, const QString &log)
    {
        m_log = log;
        unsetenv("DISPLAY"); // the compositor must not take the caller's X server as its output
        unsetenv("WAYLAND_DISPLAY");
        int failed = spawn(command);
        // A program given a file capability that the sandbox may not grant
        // cannot be run there; a copy without it can (kwin_wayland's).
        if (failed == EPERM) {
            const QString copy = QDir::home().filePath(QStringLiteral("compositor/")
                                                       + QFileInfo(command.constFirst()).fileName());
            QDir::home().mkpath(QStringLiteral("compositor"));
            if (!QFile::copy(command.constFirst(), copy))
                return QStringLiteral("cannot copy ") + command.constFirst();
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
            command.first() = copy;
            failed = spawn(command);
        }
        if (failed != 0)
            return command.constFirst() + QStringLiteral(": ") + QString::fromLocal8Bit(strerror(failed));
        for (int tries = 0; tries < 600 && runs(); ++tries) {
            if (xwaylandAnswers()) {
                setenv("DISPLAY", m_display.constData(), 1);
                if (!m_authority.isEmpty())
                    setenv("XAUTHORITY", m_authority.constData(), 1);
                setenv("WAYLAND_DISPLAY", socket.constData(), 1);
                return {};
            }
            QThread::msleep(100); // polls: no event loop runs yet
        }
        return runs() ? QStringLiteral("no Xwayland answered in 60 s") : QStringLiteral("it ended");
    }

    [[nodiscard]] bool started() const { return m_pid > 0; }

    [[nodiscard]] bool runs()
    {
        if (m_pid <= 0)
            return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) != m_pid)
            return true;
        m_pid = -m_pid;
        return false;
    }

    void stop()
    {
        if (!runs())
            return;
        kill(m_pid, SIGTERM);
        for (int tries = 0; tries < 50 && runs(); ++tries)
            QThread::msleep(100);
        if (runs()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    [[nodiscard]] QByteArray output() const
    {
        QFile file(m_log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    int spawn(const QStringList &command)
    {
        QList<QByteArray> arguments;
        for (const QString &argument : command)
            arguments << argument.toLocal8Bit();
        std::vector<char *> argv;
        for (QByteArray &argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const QByteArray log = m_log.toLocal8Bit();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.constData(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed == 0)
            m_pid = pid;
        return failed;
    }

    // The compositor's Xwayland is its child, named by its display
    // argument; it may be started, and answer, a while after the compositor.
    // A compositor that starts Xwayland only when an X client comes (kwin 6)
    // listens on the display's socket itself: connecting starts it.
    // Looked for again until one answers: the compositor may hold the
    // socket a moment before its Xwayland, with its authority, is started.
    bool xwaylandAnswers()
    {
        m_display.clear();
        m_authority.clear();
        findXwaylandChild();
        if (m_display.isEmpty())
            m_display = listenedDisplay();
        if (m_display.isEmpty())
            return false;
        if (m_authority.isEmpty())
            unsetenv("XAUTHORITY");
        else
            setenv("XAUTHORITY", m_authority.constData(), 1);
        xcb_connection_t *connection = xcb_connect(m_display.constData(), nullptr);
        const bool answers = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return answers;
    }

    void findXwaylandChild()
    {
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (!stat.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
                continue;
            const QByteArray status = stat.readAll();
            const QList<QByteArray> fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
            const QList<QByteArray> arguments = commandLine.readAll().split('\0');
            if (fields.size() < 2 || fields[1].toInt() != m_pid || arguments.size() < 2
                || !arguments[0].endsWith("Xwayland"))
                continue;
            m_display = arguments[1];
            const qsizetype auth = arguments.indexOf("-auth");
            if (auth > 0 && auth + 1 < arguments.size())
                m_authority = arguments[auth + 1];
        }
    }

    // The display whose X11 socket the compositor holds open, as
    // /proc/net/unix names the sockets of its open files; or nothing.
    [[nodiscard]] QByteArray listenedDisplay() const
    {
        QList<QByteArray> inodes;
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(m_pid));
        const QStringList entries = descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            char target[64] = {};
            const QByteArray link = descriptors.filePath(entry).toLocal8Bit();
            const ssize_t length = readlink(link.constData(), target, sizeof target - 1);
            const QByteArray name(target, std::max<ssize_t>(length, 0));
            if (name.startsWith("socket:[") && name.endsWith(']'))
                inodes << name.mid(8).chopped(1);
        }
        QFile sockets(QStringLiteral("/proc/net/unix"));
        if (inodes.isEmpty() || !sockets.open(QIODevice::ReadOnly))
            return {};
        static constexpr QByteArrayView prefix = "/tmp/.X11-unix/X";
        // Num RefCount Protocol Flags Type St Inode Path
        for (const QByteArray &line : sockets.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 8 || !inodes.contains(fields[6]))
                continue;
            QByteArray path = fields[7];
            if (path.startsWith('@'))
                path.remove(0, 1);
            if (path.startsWith(prefix))
                return ':' + path.mid(prefix.size());
        }
        return {};
    }

    pid_t m_pid = 0;
    QString m_log;
    QByteArray m_display;
    QByteArray m_authority;
};

#if __has_include(<wayland-client.h>)
#include <wayland-client.h>

// Keys, buttons and pointer moves as the compositor takes them from its own
// input devices, through kwin's fake-input interface: Xwayland's XTEST
// reaches only X clients, not the compositor's gestures.
class KwinFakeInput
{
public:
    KwinFakeInput() = default;
    KwinFakeInput(const KwinFakeInput &) = delete;
    KwinFakeInput &operator=(const KwinFakeInput &) = delete;
    ~KwinFakeInput()
    {
        for (wl_proxy *proxy : {m_input, reinterpret_cast<wl_proxy *>(m_registry)}) {
            if (proxy)
                wl_proxy_destroy(proxy);
        }
        if (m_display)
            wl_display_disconnect(m_display);
    }

    // Connects to WAYLAND_DISPLAY; false where it offers no fake input.
    [[nodiscard]] bool connect()
    {
        m_display = wl_display_connect(nullptr);
        if (!m_display)
            return false;
        m_registry = wl_display_get_registry(m_display);
        static const wl_registry_listener listener{&global, [](void *, wl_registry *, uint32_t) {}};
        wl_registry_add_listener(m_registry, &listener, this);
        wl_display_roundtrip(m_display);
        if (!m_input)
            return false;
        wl_proxy_marshal(m_input, authenticate, "tessivar tests", "drives the window manager's gestures");
        return wl_display_roundtrip(m_display) >= 0;
    }

    // Linux input event codes: KEY_* for keys, BTN_* for buttons.
    [[nodiscard]] bool key(uint32_t code, bool pressed) { return send(keyboardKey, code, pressed ? 1u : 0u); }
    [[nodiscard]] bool button(uint32_t code, bool pressed) { return send(buttonRequest, code, pressed ? 1u : 0u); }
    [[nodiscard]] bool moveTo(QPoint to)
    {
        wl_proxy_marshal(m_input, pointerMotionAbsolute, wl_fixed_from_int(to.x()), wl_fixed_from_int(to.y()));
        return wl_display_roundtrip(m_display) >= 0;
    }

private:
    enum Request : uint32_t { authenticate = 0, buttonRequest = 2, pointerMotionAbsolute = 9, keyboardKey = 10 };

    bool send(Request request, uint32_t code, uint32_t state)
    {
        wl_proxy_marshal(m_input, request, code, state);
        return wl_display_roundtrip(m_display) >= 0;
    }

    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
    {
        if (std::strcmp(interface, fakeInputInterface.name) == 0 && version >= 4)
            static_cast<KwinFakeInput *>(data)->m_input = static_cast<wl_proxy *>(
                wl_registry_bind(registry, name, &fakeInputInterface, 4));
    }

    // org_kde_kwin_fake_input, version 4, up to the requests used.
    static inline const wl_interface *noTypes[3] = {};
    static inline const wl_message requests[] = {
        {"authenticate", "ss", noTypes},      {"pointer_motion", "ff", noTypes},
        {"button", "uu", noTypes},            {"axis", "uf", noTypes},
        {"touch_down", "2uff", noTypes},      {"touch_motion", "2uff", noTypes},
        {"touch_up", "2u", noTypes},          {"touch_cancel", "2", noTypes},
        {"touch_frame", "2", noTypes},        {"pointer_motion_absolute", "3ff", noTypes},
        {"keyboard_key", "4uu", noTypes}};
    static inline const wl_interface fakeInputInterface{"org_kde_kwin_fake_input", 4, 11, requests, 0, nullptr};

    wl_display *m_display = nullptr;
    wl_registry *m_registry = nullptr;
    wl_proxy *m_input = nullptr;
};
#else
// Without the Wayland client library (libwayland-dev) nothing is sent.
class KwinFakeInput
{
public:
    [[nodiscard]] bool connect() { return false; }
    [[nodiscard]] bool key(uint32_t, bool) { return false; }
    [[nodiscard]] bool button(uint32_t, bool) { return false; }
    [[nodiscard]] bool moveTo(QPoint) { return false; }
};
#endif
