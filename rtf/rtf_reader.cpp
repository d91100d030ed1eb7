/*
 * Turns RTF bytes into the text of a QTextDocument in one pass, keeping paragraphs, line breaks,
 * tabs and font sizes. Bytes of text gather in m_bytes until their code page changes or something
 * else interrupts them, are decoded into m_text, and are then inserted in the size of the current
 * group. Anything that changes the size or leaves a group therefore has to flush first. Each brace
 * level has its own GroupState, which also decides whether text is hidden. Malformed input raises
 * no error: what cannot be understood is passed over.
 */
#include "rtf_reader.h"

#include "code_page.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace tessivar {

namespace {

constexpr int defaultCodePage = 1252;
constexpr std::size_t maxGroupDepth = 256; // deeper groups share their parent's state
// A longer word is still read to its end but cut to this length, so it matches no known word.
constexpr int maxKeywordLength = 32;
// Ten digits fit a long long with ease; further ones are passed over without being added.
constexpr int maxParameterDigits = 10;

// Windows code page of an RTF font character set; 0 for "the document's".
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

// Names are compared whole and by case. "fldinst" is listed but "fldrslt" is not, so a field shows
// its result and not its instruction.
bool isDestinationToSkip(QByteArrayView word)
{
    static constexpr const char *skipped[] = {
        "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "fldinst",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "themedata", "xmlnstbl",
        "datastore", "latentstyles", "generator", "bkmkstart", "bkmkend",
    };
    return std::any_of(std::begin(skipped), std::end(skipped),
                       [word](const char *name) { return word == QByteArrayView(name); });
}

// Copied from the enclosing group at '{' and dropped at '}', so a setting ends with its group.
struct GroupState
{
    int unicodeSkip = 1; // characters that stand in for each \uN
    int font = -1;
    int halfPoints = 0; // font size, 0 where none was given
    // Inherited by inner groups and not cleared within a group: only closing the group where it
    // was set shows text again.
    bool skipped = false;
    bool fontTable = false;
};

class RtfReader
{
public:
    RtfReader(QByteArrayView rtf, QTextDocument *document)
        : m_in(rtf)
        , m_cursor(document)
    {
        // The outermost state. closeGroup never removes it, so state() has something to return
        // even after stray braces.
        m_groups.emplace_back();
    }

    void read()
    {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                readControl();
                break;
            case '\r':
            case '\n':
                break;
            default:
                textByte(c);
            }
        }
        // Comes before the breaks are trimmed, because text still held needs all the breaks
        // counted before it.
        flushText();
        // The last \par ends the last paragraph; it does not open another.
        m_pendingBreaks = std::max(0, m_pendingBreaks - 1);
        // After "a\par\par" two breaks are pending and one is written, which leaves one empty
        // paragraph at the end.
        emitBreaks();
    }

private:
    GroupState &state() { return m_groups.back(); }

    void openGroup()
    {
        flushText();
        m_skipCount = 0;
        if (m_groups.size() < maxGroupDepth)
            m_groups.push_back(state());
        else
            ++m_flatDepth;
    }

    void closeGroup()
    {
        // Before the state is popped, since this text takes the size of the group being closed.
        flushText();
        m_skipCount = 0;
        // Braces beyond the limit are matched first, so that the later ones pop the states they
        // belong to.
        if (m_flatDepth > 0)
            --m_flatDepth;
        else if (m_groups.size() > 1)
            m_groups.pop_back();
        // A stray '}' at the outermost level is ignored.
    }

    void readControl()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (isLetter(c)) {
            readControlWord();
            return;
        }
        ++m_pos;
        if (c == '\'') {
            readHexEscape();
            return;
        }
        if (consumeSkipped())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textByte(c);
            break;
        case '~':
            textChar(QChar(0x00A0));
            break;
        case '_':
            textChar(QChar(0x2011));
            break;
        case '*':
            state().skipped = true; // an ignorable destination
            break;
        case '\r':
        case '\n':
            // For a backslash before CR LF the CR makes the break and read() ignores the LF, so
            // only one paragraph ends.
            paragraph();
            break;
        default:
            break; // \- and other symbols show nothing
        }
    }

    void readControlWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in[m_pos]))
            ++m_pos;
        const QByteArrayView word = m_in.sliced(start, std::min<qsizetype>(m_pos - start,
                                                                           maxKeywordLength));
        bool hasParameter = false;
        bool negative = false;
        long long parameter = 0;
        if (m_pos < m_in.size() && m_in[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
            if (digits++ < maxParameterDigits)
                parameter = parameter * 10 + (m_in[m_pos] - '0');
            ++m_pos;
            hasParameter = true;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos; // the space only ends the word
        // Brings ten digits into the range of int, so the cast below keeps the value: 9999999999
        // becomes 2147483647.
        parameter = std::clamp(negative ? -parameter : parameter, -2147483648LL, 2147483647LL);
        controlWord(word, hasParameter, int(parameter));
    }

    void controlWord(QByteArrayView word, bool hasParameter, int parameter)
    {
        if (word == "u" && hasParameter) {
            unicodeChar(parameter);
            return;
        }
        if (consumeSkipped())
            return;
        if (word == "ansicpg" && hasParameter) {
            m_documentCodePage = parameter;
        } else if (word == "fonttbl") {
            state().fontTable = true;
        } else if (word == "f" && hasParameter) {
            // No flush is needed: the font only selects the code page, and textByte compares that
            // for each byte.
            state().font = parameter;
        } else if (word == "fcharset" && hasParameter && state().fontTable) {
            // The \fN before it in the same entry names the font: "\f1\fcharset134" has later text
            // in font 1 read as code page 936.
            m_fontCharsets[state().font] = parameter;
        } else if (word == "uc" && hasParameter) {
            state().unicodeSkip = std::clamp(parameter, 0, 255);
        } else if (word == "fs" && hasParameter) {
            // The text so far has to go out in the old size. The parameter is in half points:
            // \fs25 is 12.5 points.
            flushText();
            state().halfPoints = std::clamp(parameter, 0, 2000);
        } else if (word == "par") {
            paragraph();
        } else if (word == "line") {
            // A line separator stays within the paragraph, unlike \par.
            textChar(QChar::LineSeparator);
        } else if (word == "tab") {
            textChar(QChar(u'\t'));
        } else if (word == "plain") {
            flushText();
            state().halfPoints = 0;
        } else if (isDestinationToSkip(word)) {
            state().skipped = true;
        }
    }

    // "\'e9" gives 14 × 16 + 9 = 233. The byte joins the run like any other, so "\'d6\'d0" in code
    // page 936 is decoded as the one character 中.
    void readHexEscape()
    {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            const int digit = m_pos < m_in.size() ? hexValue(m_in[m_pos]) : -1;
            if (digit < 0)
                return; // a truncated escape stands for nothing
            value = value * 16 + digit;
            ++m_pos;
        }
        textByte(char(value));
    }

    // Drops one character that stands in for the last \uN, if any is due.
    bool consumeSkipped()
    {
        if (m_skipCount == 0)
            return false;
        --m_skipCount;
        return true;
    }

    void unicodeChar(int parameter)
    {
        if (isHidden())
            return;
        flushBytes();
        m_text.append(QChar(char16_t(parameter & 0xFFFF))); // negative values count from 65536
        m_skipCount = state().unicodeSkip;
    }

    void textByte(char byte)
    {
        if (consumeSkipped() || isHidden())
            return;
        const int codePage = currentCodePage();
        // Bytes are held back rather than decoded singly, because a character may take two of
        // them; only a new code page cuts the run here.
        if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
            flushBytes();
        m_bytesCodePage = codePage;
        m_bytes.append(byte);
    }

    void textChar(QChar c)
    {
        if (isHidden())
            return;
        // Held bytes came earlier in the input, so they have to reach m_text before this
        // character.
        flushBytes();
        m_text.append(c);
    }

    void paragraph()
    {
        if (isHidden())
            return;
        // Puts the text in front of the new break, and writes the breaks counted before that text.
        flushText();
        ++m_pendingBreaks;
    }

    [[nodiscard]] bool isHidden() { return state().skipped || state().fontTable; }

    int currentCodePage()
    {
        const auto charset = m_fontCharsets.find(state().font);
        if (charset != m_fontCharsets.end()) {
            // A character set without a code page of its own gives 0 and falls through to the
            // document's.
            if (const int codePage = codePageOfCharset(charset->second))
                return codePage;
        }
        return m_documentCodePage;
    }

    // The code page's text; where it is unknown here, the document's
    // default's, else Latin-1.
    static QString decoded(int codePage, QByteArrayView bytes)
    {
        if (std::optional<QString> text = rtf::decodeCodePage(codePage, bytes))
            return *std::move(text);
        if (std::optional<QString> text = rtf::decodeCodePage(defaultCodePage, bytes))
            return *std::move(text);
        return QString::fromLatin1(bytes);
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        // Uses the code page stored with the bytes, as the font may have changed since they were
        // read.
        m_text.append(decoded(m_bytesCodePage, m_bytes));
        m_bytes.clear();
    }

    // Writes the text read so far into the document, in the current format.
    void flushText()
    {
        flushBytes();
        if (m_text.isEmpty())
            return;
        // Breaks are written only once text follows them, which lets read() leave out the last
        // one.
        emitBreaks();
        QTextCharFormat format;
        // Without a size the format stays empty, and the document's default font applies.
        if (state().halfPoints > 0)
            format.setFontPointSize(state().halfPoints / 2.0);
        m_cursor.insertText(m_text, format);
        m_text.clear();
    }

    void emitBreaks()
    {
        for (; m_pendingBreaks > 0; --m_pendingBreaks)
            m_cursor.insertBlock();
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (isDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;
    std::vector<GroupState> m_groups;
    // Open braces beyond maxGroupDepth, which have no entry in m_groups.
    std::size_t m_flatDepth = 0;
    int m_skipCount = 0;
    int m_pendingBreaks = 0;
    int m_documentCodePage = defaultCodePage;
    // Font number to character set, filled from the font table and kept after its group closes.
    std::map<int, int> m_fontCharsets;
    QByteArray m_bytes;
    int m_bytesCodePage = defaultCodePage;
    QString m_text;
};

} // namespace

// The cursor starts at the beginning of the document and nothing is cleared, so content already
// there stays after the inserted text.
void readRtf(QByteArrayView rtf, QTextDocument *document)
{
    RtfReader(rtf, document).read();
}

} // namespace tessivar
