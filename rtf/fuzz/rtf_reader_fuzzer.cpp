// Any bytes into the RTF reader: a document comes out, in time and memory
// bounded by the input (libFuzzer's -timeout and -rss_limit_mb watch both),
// and never holds more characters than the input had bytes.
#include "rtf/rtf_reader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts for the document's defaults
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument document;
    tessivar::readRtf(QByteArrayView(data, qsizetype(size)), &document);
    // Each character or paragraph break read costs at least one input byte;
    // the document always counts one closing paragraph separator.
    if (std::size_t(document.characterCount()) > size + 1) {
        std::fprintf(stderr, "%d characters from %zu bytes\n", document.characterCount(), size);
        std::abort();
    }
    return 0;
}
