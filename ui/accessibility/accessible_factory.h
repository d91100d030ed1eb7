#pragma once

#include <QMetaObject>

#include <initializer_list>

namespace tessivar {

// How assistive technology is told of one of the window's own kinds of
// control, named by its class.
enum class AccessibleAs {
    Window, // the main window
    Pane,   // a page: a frame is what a screen reader takes for a window of its
            // own, and it then keeps quiet about everything inside one that is
            // not active
    Field,  // a line edit that answers text questions itself
            // (calculator_field_accessible.h)
    TabList, // a tab bar, named as a whole (tab_list_accessible.h)
};

struct AccessibleKind
{
    const QMetaObject *type;
    AccessibleAs as;
};

// Installs, once, what assistive technology is told of the window's controls:
// the kinds named here (start-up names the window's own classes), and the
// controls of this folder and the form below it: a clickable label is a
// button that can be pressed, what a calculation announces is a
// notification. A later call changes nothing.
void installAccessibleInterfaces(std::initializer_list<AccessibleKind> kinds);

} // namespace tessivar
