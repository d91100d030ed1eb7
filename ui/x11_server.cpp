/*
 * Checks DISPLAY first, then, where xcb is built in, tries a throwaway connection; whyNot is
 * written only on failure.
 */
#include "x11_server.h"

#ifdef TESSIVAR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tessivar {

bool x11ServerAnswers(QString *whyNot)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        *whyNot = QStringLiteral("DISPLAY is not set");
        return false;
    }
#ifdef TESSIVAR_HAVE_XCB
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a non-null object even on failure, so the error code decides, and both
    // outcomes need the disconnect.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!answers) {
        *whyNot = QStringLiteral("no X server answers at DISPLAY=%1").arg(display);
        return false;
    }
#endif
    return true;
}

} // namespace tessivar
