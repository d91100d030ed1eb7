#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#ifdef TESSIVAR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tessivar {

namespace {

#ifdef TESSIVAR_HAVE_XCB
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}
#endif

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

// X11 has no window flags for these; the window asks the window manager and
// the task bar before it is first mapped. Through _NET_WM_STATE it stays out
// of the task bar and pager (Qt keeps these states when it adds its own on
// showing the window); through the Motif hints, which Qt writes with the
// decorations only, it allows closing and nothing else: no moving, resizing,
// minimising or maximising.
void askWindowManager(QWidget *window)
{
#ifdef TESSIVAR_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return; // other platforms may answer for X11 without a connection
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip[] = {
        internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
        internAtom(connection, "_NET_WM_STATE_SKIP_PAGER"),
    };
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(std::size(skip)), skip);

    const xcb_atom_t motif = internAtom(connection, "_MOTIF_WM_HINTS");
    const MotifHints hints{motifFunctionsFlag | motifDecorationsFlag, motifCloseFunction, 0, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, 5, &hints);
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

} // namespace

void showCentredOutOfTaskbar(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), window->size());
        placed.moveCenter(screen->availableGeometry().center());
        window->move(placed.topLeft());
    }
    askWindowManager(window);
    window->show();
    // Launched to be used at once: the window asks for the keyboard focus, so
    // that a keyboard or screen-reader user is in it without a click first.
    window->activateWindow();
}

} // namespace tessivar
