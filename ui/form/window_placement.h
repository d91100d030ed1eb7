#pragma once

class QWidget;

namespace tessivar {

// Shows a top-level window centred on the primary screen and, where the
// windowing system allows it, without a task-bar or pager entry.
void showCentredOutOfTaskbar(QWidget *window);

} // namespace tessivar
