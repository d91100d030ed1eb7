#include "memory_release.h"

#include <QLineEdit>

namespace tessivar {

namespace {

// Below this, what a dropped text leaves in the heap is a few megabytes at
// most (measured: 0.8 MiB for 64 Ki characters, 3 MiB for 256 Ki) and is
// reused by the next long text; handing it back costs a millisecond a click.
// Above it, a megabyte's text leaves 9 to 21 MiB behind.
constexpr qsizetype longTextLength = 256 * 1024;

} // namespace

bool holdsLongText(const QLineEdit *field)
{
    return field->text().size() >= longTextLength;
}

} // namespace tessivar
