#pragma once

class QLineEdit;

namespace tessivar {

// A field keeps a layout of its text many times the text's own size. An
// allocator may keep much of that in its heap once the text is dropped, so
// the handlers that drop a long text hand the freed memory back to the system
// there and then (platform::returnFreedMemory).
[[nodiscard]] bool holdsLongText(const QLineEdit *field);

} // namespace tessivar
