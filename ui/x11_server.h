#pragma once

#include <QString>

namespace tessivar {

// Whether the X server that DISPLAY names answers a connection; if not, why
// not, in a few words. Needs no QApplication. Built without xcb, only
// whether DISPLAY is set.
[[nodiscard]] bool x11ServerAnswers(QString *whyNot);

} // namespace tessivar
