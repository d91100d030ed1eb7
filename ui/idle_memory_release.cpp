#include "idle_memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessivar {

namespace {

// Freed memory at the top of the heap beyond this goes back at once: the
// layout of a 1 MiB text (36 MB) is kept for reuse, a runaway paste is not.
constexpr int keptAtMost = 64 * 1024 * 1024;

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

IdleMemoryRelease::IdleMemoryRelease(QObject *parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietPeriod);
    connect(&m_quiet, &QTimer::timeout, this, &releaseFreedMemory);
}

void IdleMemoryRelease::keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0); // no block gets a mapping of its own
    mallopt(M_TRIM_THRESHOLD, keptAtMost);
#endif
}

void IdleMemoryRelease::releaseWhenQuiet()
{
    m_quiet.start();
}

} // namespace tessivar
