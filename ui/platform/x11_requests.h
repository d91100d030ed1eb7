#pragma once

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

// Small requests to the X server that the X11 side of the platform shares.
namespace tessivar::platform::x11 {

// Whether Qt is to open its windows on X11: QT_QPA_PLATFORM unset (Qt's
// default on a Linux desktop) or xcb.
[[nodiscard]] bool windowSystemIsX11();

// The connection of a running QApplication on X11; null on another platform,
// which may answer for X11 without a connection.
[[nodiscard]] xcb_connection_t *qtConnection();

[[nodiscard]] xcb_atom_t internAtom(xcb_connection_t *connection, const char *name);

[[nodiscard]] xcb_window_t rootOf(xcb_connection_t *connection);

// An X server's reply, freed when it goes out of scope.
template<typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

// A property holding one 32-bit value (a CARDINAL or a WINDOW); none where the
// window does not have it.
[[nodiscard]] std::optional<uint32_t> singleValueProperty(xcb_connection_t *connection,
                                                          xcb_window_t window, xcb_atom_t property,
                                                          xcb_atom_t type);

// A client message to the root window, as the window manager takes requests
// about a window it manages.
void askWindowManager(xcb_connection_t *connection, xcb_window_t window, const char *request,
                      std::initializer_list<uint32_t> data);

} // namespace tessivar::platform::x11
