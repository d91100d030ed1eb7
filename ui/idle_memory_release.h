#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace tessivar {

// A field may hold a very long text, and Qt keeps a layout of about 36 bytes
// a character for it: tens of megabytes for a pasted megabyte. By default
// glibc gives such a block its own mapping and unmaps it the moment the text
// is replaced, which cost more than the whole calculation inside a click.
// Instead freed blocks stay in the heap, where the next long text reuses them,
// and go back to the system once the fields have been quiet for a moment.
class IdleMemoryRelease : public QObject
{
public:
    static constexpr std::chrono::milliseconds quietPeriod{1000};

    explicit IdleMemoryRelease(QObject *parent = nullptr);

    // From now on large blocks come from the heap and freed memory stays
    // there until released. Process-wide; does nothing without glibc.
    static void keepFreedMemory();

    // Releases freed memory once no call has come for the quiet period.
    void releaseWhenQuiet();

private:
    QTimer m_quiet;
};

} // namespace tessivar
