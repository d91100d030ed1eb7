#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QRect>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// What the X server holds about windows, read back for tests that run in a
// real X server.
namespace x11 {

// An X server's reply, freed when it goes out of scope.
template<typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

inline xcb_connection_t *connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

inline xcb_atom_t atom(const char *name)
{
    const auto cookie = xcb_intern_atom(connection(), 0, uint16_t(qstrlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection(), cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A window property as 32-bit values.
inline QList<quint32> windowProperty(xcb_window_t window, const char *name)
{
    const auto cookie = xcb_get_property(connection(), 0, window, atom(name), XCB_ATOM_ANY, 0, 64);
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection(), cookie, nullptr), &free);
    QList<quint32> values;
    if (!reply || reply->format != 32)
        return values;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        values << data[i];
    return values;
}

// A property of 8-bit text, such as WM_CLASS (its parts separated by NULs).
inline QByteArray textProperty(xcb_window_t window, xcb_atom_t property)
{
    const auto cookie = xcb_get_property(connection(), 0, window, property, XCB_ATOM_ANY, 0, 256);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection(), cookie, nullptr), &free);
    if (!reply || reply->format != 8)
        return {};
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// The window's place on the screen and its size, as the X server has them.
inline QRect geometry(xcb_window_t window)
{
    const auto at = xcb_translate_coordinates(connection(), window, rootWindow(), 0, 0);
    const auto size = xcb_get_geometry(connection(), window);
    Reply<xcb_translate_coordinates_reply_t> atReply(
        xcb_translate_coordinates_reply(connection(), at, nullptr), &free);
    Reply<xcb_get_geometry_reply_t> sizeReply(xcb_get_geometry_reply(connection(), size, nullptr), &free);
    if (!atReply || !sizeReply)
        return {};
    return {atReply->dst_x, atReply->dst_y, sizeReply->width, sizeReply->height};
}

} // namespace x11
