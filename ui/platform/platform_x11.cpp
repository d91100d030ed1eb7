// The Linux desktop: X11 through xcb (XWayland in a Wayland session), or
// Wayland where the user chose Qt's Wayland platform; glibc.
#include "platform.h"

#include "messages.h"
#include "wayland_display.h"
#include "x11_keep_in_place.h"
#include "x11_requests.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <malloc.h>

#include <cstdlib>
#include <iterator>
#include <memory>

namespace tessivar::platform {

using namespace x11;

namespace {

// Whether the X server that DISPLAY names answers a connection; if not, why.
bool x11ServerAnswers(QString *whyNot)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        *whyNot = messages::text(messages::Message::DisplayNotSet);
        return false;
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!answers) {
        *whyNot = messages::text(messages::Message::NoXServerAt).arg(display);
        return false;
    }
    return true;
}

// The Motif hints a window manager reads for what it may do with a window.
struct MotifHints
{
    uint32_t flags;
    uint32_t functions;
    uint32_t decorations;
    int32_t inputMode;
    uint32_t status;
};
constexpr uint32_t motifFunctionsFlag = 1U << 0;
constexpr uint32_t motifDecorationsFlag = 1U << 1;
constexpr uint32_t motifCloseFunction = 1U << 5;

// The X server's resource database, as xrdb or the desktop's settings daemon
// put it on the root window; empty without an X server.
QByteArray xResources()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return {};
    const auto cookie = xcb_get_property(connection, 0, rootOf(connection),
                                         XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr),
                                          &free);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The whole number a resource line such as "Xcursor.size:\t24" gives, or 0.
int resourceValue(const QByteArray &resources, const QByteArray &name)
{
    for (const QByteArray &line : resources.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed() == name)
            return std::atoi(line.mid(colon + 1).trimmed().constData());
    }
    return 0;
}

} // namespace

bool prepareWindowSystem(QString *whyNot)
{
    // In a Wayland session the program runs on X11 through XWayland, on
    // purpose: a borderless, centred window kept out of the task bar is
    // something a window asks of an X11 window manager; a Wayland compositor
    // places and decorates windows itself. A platform the user chose with
    // QT_QPA_PLATFORM is kept.
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (waylandSession && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // Qt's Wayland platform aborts the program where no compositor answers.
    if (wayland::chosen()) {
        if (wayland::compositorAnswers(whyNot))
            return true;
        if (!wayland::fallBackToNextChoice()) {
            whyNot->append(messages::text(messages::Message::WaylandPlatformNeedsCompositor)
                               .arg(qEnvironmentVariable("QT_QPA_PLATFORM")));
            return false;
        }
        whyNot->clear(); // the next choice, as Qt would take it
    }
    if (!windowSystemIsX11())
        return true; // another platform the user chose (offscreen, for one) needs no X server
    if (x11ServerAnswers(whyNot))
        return true;
    whyNot->append(messages::text(messages::Message::NeedsXServer));
    return false;
}

// X11 has no window flags for these; the window asks the window manager and
// the task bar before it is first mapped. Through _NET_WM_STATE it stays out
// of the task bar and pager (Qt keeps these states when it adds its own on
// showing the window); through the Motif hints, which Qt writes with the
// decorations only, it allows closing and nothing else.
void keepInPlaceOutOfTaskbar(QWidget *window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection) {
        // A Wayland compositor places windows itself and lets the user move
        // them; a window cannot ask otherwise.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            wayland::sayCompositorPlacesWindow();
        return;
    }
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t states[] = {
        internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
        internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"),
        internAtom(connection, "_NET_WM_STATE_STICKY"),
    };
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(std::size(states)), states);
    // On every workspace: with no task-bar or pager entry, a window left on
    // another workspace would be lost to its user.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                        internAtom(connection, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                        &allWorkspaces);
    // Where Qt is about to show it, in the X server's pixels.
    const qreal ratio = window->devicePixelRatio();
    x11::keepInPlace(connection, id,
                     QRectF(QPointF(window->pos()) * ratio, QSizeF(window->size()) * ratio).toRect());

    const xcb_atom_t motif = internAtom(connection, "_MOTIF_WM_HINTS");
    const MotifHints hints{motifFunctionsFlag | motifDecorationsFlag, motifCloseFunction, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, &hints);
    xcb_flush(connection);
}

// As the X cursor library finds it for every themed cursor: XCURSOR_SIZE;
// else the X server's resource Xcursor.size; else 16 pixels at the resource
// Xft.dpi's 72nds of an inch.
int desktopPointerSize()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("XCURSOR_SIZE", &ok);
    if (ok && fromEnvironment > 0)
        return fromEnvironment;
    const QByteArray resources = xResources();
    if (const int size = resourceValue(resources, "Xcursor.size"); size > 0)
        return size;
    if (const int dpi = resourceValue(resources, "Xft.dpi"); dpi > 0)
        return dpi * 16 / 72;
    return 0;
}

// glibc keeps much of a dropped long text's memory in its heap.
void returnFreedMemory()
{
    malloc_trim(0);
}

QStringList dialogFamilies()
{
    return {
        QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("Source Han Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Microsoft YaHei"),
        QStringLiteral("SimHei"),
    };
}

} // namespace tessivar::platform
