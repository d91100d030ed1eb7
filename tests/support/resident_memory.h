#pragma once

#include <QFile>

#include <unistd.h>

// The process's resident memory in bytes, as the kernel counts it, or -1.
[[nodiscard]] inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

inline constexpr qint64 mebibyte = 1024 * 1024;
