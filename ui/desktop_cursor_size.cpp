/*
 * Tries sources in turn and returns at the first that gives a positive number: the environment,
 * two entries of the X resource database, then a share of the screen's size. The database is
 * fetched as one block of text and searched line by line; a missing connection, property or entry
 * counts as 0 and leads on to the next source.
 */
#include "desktop_cursor_size.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

#ifdef TESSIVAR_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace tessivar {

namespace {

// The X server's resource database, as xrdb or the desktop's settings daemon
// put it on the root window; empty without an X server.
QByteArray xResources()
{
#ifdef TESSIVAR_HAVE_XCB
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The length is in 32-bit units, so 1 << 16 reads at most 256 KiB; text beyond that is cut
    // off.
    const auto cookie = xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER,
                                         XCB_ATOM_STRING, 0, 1 << 16);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &free);
    // A property that is not set still gives a reply, with format 0 rather than 8.
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
#else
    return {};
#endif
}

// The whole number a resource line such as "Xcursor.size:\t24" gives, or 0.
int resourceValue(const QByteArray &resources, const QByteArray &name)
{
    for (const QByteArray &line : resources.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The whole name must match, and the first match wins; text that is not a number gives 0.
        if (colon > 0 && line.left(colon).trimmed() == name)
            return std::atoi(line.mid(colon + 1).trimmed().constData());
    }
    return 0;
}

} // namespace

int desktopCursorSize(const QScreen &screen)
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("XCURSOR_SIZE", &ok);
    if (ok && fromEnvironment > 0)
        return fromEnvironment;
    const QByteArray resources = xResources();
    if (const int size = resourceValue(resources, "Xcursor.size"); size > 0)
        return size;
    // Multiplied before dividing to keep precision: 96 dpi gives 1536 / 72 = 21.
    if (const int dpi = resourceValue(resources, "Xft.dpi"); dpi > 0)
        return dpi * 16 / 72;
    const QSize pixels = screen.virtualSize() * screen.devicePixelRatio();
    return std::min(pixels.width(), pixels.height()) / 48;
}

} // namespace tessivar
