#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace tessivar {

// Reads an image built into the program, whose format is known. Naming the
// format and turning detection off keeps Qt from loading every image format
// plugin to ask each whether it reads that format better.
[[nodiscard]] QImage readBuiltInImage(const QString &path, const char *format,
                                      QSize scaledSize = {});

} // namespace tessivar
