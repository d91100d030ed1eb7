// Code pages through Qt's converters (ICU, or the C library's iconv).
#include "code_page.h"

#include <QByteArray>
#include <QStringDecoder>

#include <map>

namespace tessivar::rtf {

std::optional<QString> decodeCodePage(int codePage, QByteArrayView bytes)
{
    // Opening a converter costs more than a run of text: one for each code
    // page a thread has met. Stateless, so one serves every document.
    thread_local std::map<int, QStringDecoder> decoders;
    auto found = decoders.find(codePage);
    if (found == decoders.end()) {
        const QByteArray name = "windows-" + QByteArray::number(codePage);
        found = decoders
                    .emplace(codePage, QStringDecoder(name.constData(),
                                                      QStringConverter::Flag::Stateless))
                    .first;
    }
    if (!found->second.isValid())
        return std::nullopt;
    return found->second.decode(bytes);
}

} // namespace tessivar::rtf
