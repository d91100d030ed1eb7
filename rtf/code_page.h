#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

// Bytes in a Windows code page (936, 1252, ...) as text; nothing where the
// code page is unknown here. One implementation is built in, chosen by the
// build: code_page_windows.cpp (Windows' own tables) or code_page_qt.cpp
// (Qt's converters).
namespace tessivar::rtf {

[[nodiscard]] std::optional<QString> decodeCodePage(int codePage, QByteArrayView bytes);

} // namespace tessivar::rtf
