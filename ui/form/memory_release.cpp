#include "memory_release.h"

#include <QLineEdit>

namespace tessivar {

namespace {

// Below this, what a dropped text leaves in the heap is small and is reused
// by the next long text, and handing it back would slow every such click.
// Above it, a dropped text leaves many times its own size behind.
constexpr qsizetype longTextLength = 256 * 1024;

} // namespace

bool holdsLongText(const QLineEdit *field)
{
    return field->text().size() >= longTextLength;
}

} // namespace tessivar
