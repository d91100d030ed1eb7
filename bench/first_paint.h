#pragma once

class QWidget;

namespace bench {

// Once the window has painted its first frame and handed it to the windowing
// system, prints "first-paint NS" (CLOCK_MONOTONIC, nanoseconds) on standard
// output and quits the application.
void quitAfterFirstPaint(QWidget *window);

} // namespace bench
