#pragma once

namespace tessivar {

// What assistive technology is told of the window's own kinds of control:
// the window is a window; pages are panes (a frame is what a screen reader
// takes for a window of its own, and it then keeps quiet about everything
// inside one that is not active); the credits page's exit label is a button
// that can be pressed; a calculator field answers text questions itself
// (calculator_field_accessible.h); what a calculation announces is a
// notification. Installs once.
void installAccessibleInterfaces();

} // namespace tessivar
