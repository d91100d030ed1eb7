#pragma once

#include <QByteArrayView>

class QTextDocument;

namespace tessivar {

// Reads an RTF document into a QTextDocument: groups, control words with
// their parameters, "\'hh" escapes decoded with the declared code page
// (\ansicpg, or the \fcharset of the font in use), "\uN" with its "\ucN" skip
// count, \par, \line, \tab, \fs, the font table, and ignorable destinations.
// Any other formatting is dropped. Malformed input never fails: what could be
// read is kept. Time and memory are linear in the input's size.
void readRtf(QByteArrayView rtf, QTextDocument *document);

} // namespace tessivar
