#include "memory_release.h"

#include <QLineEdit>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessivar {

namespace {

// Below this, what a text leaves in the heap is small and soon reused, and
// handing it back would cost more than keeping it.
constexpr qsizetype longTextLength = 64 * 1024;

} // namespace

bool holdsLongText(const QLineEdit *field)
{
    return field->text().size() >= longTextLength;
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace tessivar
