// Code pages through Windows' own tables (MultiByteToWideChar).
#include "code_page.h"

#include <windows.h>

namespace tessivar::rtf {

namespace {

// The bytes without a lead byte at the end whose second half is missing: a
// run of text cut there ends one character early, as it does on Linux.
QByteArrayView wholeCharacters(UINT codePage, QByteArrayView bytes)
{
    qsizetype next = 0;
    while (next < bytes.size()) {
        const qsizetype here = next;
        next += IsDBCSLeadByteEx(codePage, BYTE(bytes[here])) ? 2 : 1;
        if (next > bytes.size())
            return bytes.first(here);
    }
    return bytes;
}

} // namespace

std::optional<QString> decodeCodePage(int codePage, QByteArrayView encoded)
{
    if (!IsValidCodePage(UINT(codePage)))
        return std::nullopt;
    const QByteArrayView bytes = wholeCharacters(UINT(codePage), encoded);
    if (bytes.isEmpty())
        return QString();
    const auto length = int(bytes.size());
    const int needed = MultiByteToWideChar(UINT(codePage), 0, bytes.data(), length, nullptr, 0);
    if (needed <= 0)
        return std::nullopt;
    QString text(needed, Qt::Uninitialized);
    MultiByteToWideChar(UINT(codePage), 0, bytes.data(), length,
                        reinterpret_cast<wchar_t *>(text.data()), needed);
    return text;
}

} // namespace tessivar::rtf
