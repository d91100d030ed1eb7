/*
 * Wraps the xcb exchanges shared by the X11 code. The queries block until the server replies and
 * turn a missing reply into a null atom or an empty optional. Requests to the window manager are
 * sent without waiting for an outcome, so a caller has to watch events or read a property to learn
 * it.
 */
#include "x11_requests.h"

#include <QByteArray>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

namespace tessivar::platform::x11 {

bool windowSystemIsX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.isEmpty() || platform.split(':').constFirst() == "xcb";
}

xcb_connection_t *qtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // The 0 has the server create an unknown name, so XCB_ATOM_NONE means that the request failed.
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

xcb_window_t rootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::optional<uint32_t> singleValueProperty(xcb_connection_t *connection, xcb_window_t window,
                                            xcb_atom_t property, xcb_atom_t type)
{
    const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &free);
    // A missing property comes back with format 0, and one of another type with no value bytes;
    // both end here.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
        return std::nullopt;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

void askWindowManager(xcb_connection_t *connection, xcb_window_t window, const char *request,
                      std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = internAtom(connection, request);
    // The message has room for five values, so the list must not be longer; those left out stay
    // zero.
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    // xcb buffers requests, and no reply is awaited here that would push this one out.
    xcb_flush(connection);
}

} // namespace tessivar::platform::x11
