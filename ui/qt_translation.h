#pragma once

namespace tessivar {

// Qt's own texts in simplified Chinese, whatever the locale: the fields' and
// the regulation's context menus, the key names Qt shows, what assistive
// technology hears of Qt's own controls. Installed once, before any widget
// exists, since some widgets take their texts when they are made. Needs a
// QApplication.
void installQtTranslation();

} // namespace tessivar
