// The RTF reader on small documents, on malformed input, and on the
// regulation document built into the program.
#include "rtf/rtf_reader.h"

#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The document's paragraphs, one string each.
QStringList paragraphs(const QByteArray &rtf)
{
    // The reader fills a document that starts out empty. A QTextDocument has at least one block
    // even then, so the list is never empty: input without text gives one empty string.
    QTextDocument document;
    tessivar::readRtf(rtf, &document);
    QStringList result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

// The outer group is left open on purpose: a row that uses this header must add its own text and
// the closing brace. The font's name is escaped too, so a reader that let the font table through
// would show it as text.
const QByteArray gbkHeader =
    R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}})";

} // namespace

// QtTest runs a slot once per row of the function with the same name plus "_data", so a new case
// is a new row there, not a new slot.
class RtfReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void survivesMalformedInput_data();
    void survivesMalformedInput();
    void fontSizeFromFs();
    void builtInRegulation();
};

// Rows are raw string literals where the backslashes are RTF's own. Those that need a real
// carriage return or line feed are ordinary literals, with each RTF backslash doubled.
void RtfReaderTest::reads_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain text") << QByteArray(R"({\rtf1 Hello})") << QStringList{"Hello"};
    // The CR LF in the source is not text, and the \par just before the end adds no third, empty
    // paragraph.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\r\n\\par two\\par}")
                                << QStringList{"one", "two"};
    // Only the last \par is absorbed by the end of the document; the one before it leaves an empty
    // paragraph.
    QTest::newRow("empty closing paragraph") << QByteArray(R"({\rtf1 a\par\par})")
                                             << QStringList{"a", ""};
    // Of the two spaces the first belongs to \par and the second is text, hence " x".
    QTest::newRow("space after a control word only ends it")
        << QByteArray(R"({\rtf1\par  x})") << QStringList{"", " x"};
    QTest::newRow("GBK escapes through the font's charset")
        << QByteArray(gbkHeader + R"(\f0 \'cb\'ce\'cc\'e5})") << QStringList{"宋体"};
    QTest::newRow("ansicpg without a font")
        << QByteArray(R"({\rtf1\ansi\ansicpg936 \'d6\'d0})") << QStringList{"中"};
    // Byte 80 is the euro sign in code page 1252 but a control character in Latin-1, so this row
    // tells the two apart.
    QTest::newRow("default code page 1252")
        << QByteArray(R"({\rtf1\ansi caf\'e9 \'80})") << QStringList{"café €"};
    // The same character is d6 d0 in GBK and a4 a4 in Big5. The third one decodes only if the
    // closing brace brings back \f0 after the group that chose \f1.
    QTest::newRow("Big5 font beside a GBK one")
        << QByteArray(R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset134 a;}{\f1\fcharset136 b;}})"
                      R"(\f0\'d6\'d0{\f1\'a4\'a4}\'d6\'d0})")
        << QStringList{"中中中"};
    QTest::newRow("unicode with one fallback") << QByteArray(R"({\rtf1\uc1\u20013?x})")
                                               << QStringList{"中x"};
    QTest::newRow("unicode with two fallback escapes")
        << QByteArray(R"({\rtf1\uc2\u20013\'d6\'d0x})") << QStringList{"中x"};
    QTest::newRow("unicode without fallback") << QByteArray(R"({\rtf1\uc0\u20013 x})")
                                              << QStringList{"中x"};
    // The parameter is a signed 16-bit number: -3972 + 65536 = 61564, which is 0xF07C.
    QTest::newRow("negative unicode") << QByteArray(R"({\rtf1\u-3972?})")
                                      << QStringList{QString(QChar(0xF07C))};
    // Three characters are due to be skipped, but the brace closes the group first, so the skip
    // must not run on into "ab".
    QTest::newRow("skip count ends with the group")
        << QByteArray(R"({\rtf1{\uc3\u20013}ab})") << QStringList{"中ab"};
    QTest::newRow("nested groups keep their own skip count")
        << QByteArray(R"({\rtf1\uc2{\uc1\u20013?}\u20013??x})") << QStringList{"中中x"};
    // \line stays inside the paragraph as a line separator, so the result is still one string.
    QTest::newRow("line and tab") << QByteArray(R"({\rtf1 a\line b\tab c})")
                                  << QStringList{QString("a") + QChar::LineSeparator + "b\tc"};
    QTest::newRow("escaped braces and backslash") << QByteArray(R"({\rtf1 \{a\}\\})")
                                                  << QStringList{"{a}\\"};
    QTest::newRow("ignorable destination") << QByteArray(R"({\rtf1 a{\*\generator x;}b})")
                                           << QStringList{"ab"};
    QTest::newRow("unknown ignorable destination with groups")
        << QByteArray(R"({\rtf1 a{\*\foo {x}{\bar y}}b})") << QStringList{"ab"};
    // These groups carry no \* mark, so the reader has to know them by their names to leave them
    // out.
    QTest::newRow("colour table and info are not text")
        << QByteArray(R"({\rtf1{\colortbl;\red255\green0\blue0;}{\info{\title t}}a})")
        << QStringList{"a"};
    QTest::newRow("unknown control words are dropped")
        << QByteArray(R"({\rtf1\b\i\ul a\b0 b})") << QStringList{"ab"};
    QTest::newRow("escaped line break is a paragraph") << QByteArray("{\\rtf1 a\\\nb}")
                                                       << QStringList{"a", "b"};
}

void RtfReaderTest::reads()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QCOMPARE(paragraphs(rtf), expected);
}

// Malformed input reads without a failure, keeping the text it can.
void RtfReaderTest::survivesMalformedInput_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("unclosed groups") << QByteArray(R"({\rtf1{{{abc)") << QStringList{"abc"};
    QTest::newRow("stray closing braces") << QByteArray(R"(}}}{\rtf1 abc}}})")
                                          << QStringList{"abc"};
    QTest::newRow("truncated escape at the end") << QByteArray(R"({\rtf1 ab\')")
                                                 << QStringList{"ab"};
    QTest::newRow("escape with one hex digit") << QByteArray(R"({\rtf1 ab\'4)")
                                               << QStringList{"ab"};
    // Without a hex digit only the backslash and the quote are lost; the characters after them are
    // kept as text.
    QTest::newRow("escape with no hex digit") << QByteArray(R"({\rtf1 a\'zzb})")
                                              << QStringList{"azzb"};
    // The lead byte d6 meets the closing brace instead of its second byte. It must vanish without
    // leaving a replacement character.
    QTest::newRow("half of a double-byte character is dropped")
        << QByteArray(gbkHeader + R"(x\f0 \'d6})") << QStringList{"x"};
    QTest::newRow("backslash at the end") << QByteArray(R"({\rtf1 ab\)") << QStringList{"ab"};
    QTest::newRow("huge parameters: clamped, the skip count swallows the rest")
        << QByteArray(R"({\rtf1\uc99999999999999999999\fs-99999999999999 ab\u99999999999999 c})")
        << QStringList{"ab" + QString(QChar(0xFFFF))};
    QTest::newRow("huge control word")
        << QByteArray("{\\rtf1 ab\\" + QByteArray(100000, 'x') + " c}") << QStringList{"abc"};
    // 200000 open groups would exhaust the stack of a reader that recursed once per group.
    QTest::newRow("deep nesting")
        << QByteArray("{\\rtf1 ab" + QByteArray(200000, '{') + "c" + QByteArray(200000, '}') + "}")
        << QStringList{"abc"};
    // The y must stay hidden and the c must show, so the end of an ignored group has to be found
    // at this depth too.
    QTest::newRow("ignorable destination deeper than the tracked groups")
        << QByteArray("{\\rtf1 ab" + QByteArray(1000, '{') + "{\\*\\x y}" + QByteArray(1000, '}')
                      + "c}")
        << QStringList{"abc"};
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: three bytes, a space and five letters make 9.
    QTest::newRow("not RTF at all: bytes as code page 1252")
        << QByteArray("\x00\xff\xfe plain", 9)
        << QStringList{QString(QChar(0)) + QStringLiteral("\u00ff\u00fe plain")};
    QTest::newRow("empty") << QByteArray() << QStringList{QString()};
}

void RtfReaderTest::survivesMalformedInput()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QCOMPARE(paragraphs(rtf), expected);
}

// \fs counts half-points, so 18 is 9 points.
void RtfReaderTest::fontSizeFromFs()
{
    QTextDocument document;
    tessivar::readRtf(R"({\rtf1\fs18 a})", &document);
    QTextCursor cursor(document.begin());
    // A cursor reports the format of the character before it, so it has to move past the "a"
    // first.
    cursor.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(cursor.charFormat().fontPointSize(), 9.0);
}

void RtfReaderTest::builtInRegulation()
{
    QFile rtfFile(QStringLiteral(REGULATION_RTF)); // the file the program builds in
    QVERIFY(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray rtf = rtfFile.readAll();
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 "
                           "\\'cb\\'ce\\'cc\\'e5;}}\r\n\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18"));
    QVERIFY(rtf.endsWith("\r\n\\par\r\n\\par\r\n}"));
    for (const char byte : rtf)
        QVERIFY(uchar(byte) < 0x80); // everything else is escaped

    QFile textFile(QStringLiteral(REGULATION_TEXT));
    QVERIFY(textFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected = QString::fromUtf8(textFile.readAll()).split('\n', Qt::SkipEmptyParts);

    const QStringList read = paragraphs(rtf);
    // One more than the text file, for the empty paragraph that the second closing \par leaves. A
    // mismatch ends the test here, so read[i] below stays in range.
    QCOMPARE(read.size(), expected.size() + 1);
    QVERIFY(read.last().isEmpty()); // the closing empty paragraph
    QVERIFY(!read.join(QString()).contains(QChar::ReplacementCharacter));

    static const QRegularExpression indent("^ +");
    QStringList headings;
    QStringList articles;
    for (int i = 0; i < expected.size(); ++i) {
        QString paragraph = read[i];
        const bool indented = paragraph.startsWith(' ');
        paragraph.remove(indent);
        QCOMPARE(paragraph, expected[i]);
        // The full-width space after the number marks a heading, so a sentence that merely starts
        // by citing a chapter is not counted.
        if (paragraph.contains(QRegularExpression("^第[一二三四五六七八]章　"))) {
            QVERIFY2(indented, qPrintable(paragraph));
            headings << paragraph;
        }
        if (paragraph.contains(QRegularExpression("^第[一二三四五六七八九十]+条　")))
            articles << paragraph.section(QChar(0x3000), 0, 0);
    }
    QVERIFY(read.first().startsWith(QString(19, ' ') + "诉讼费用交纳办法"));
    QCOMPARE(headings, (QStringList{"第一章　总则", "第二章　诉讼费用交纳范围",
                                    "第三章　诉讼费用交纳标准", "第四章　诉讼费用的交纳和退还",
                                    "第五章　诉讼费用的负担", "第六章　司法救助",
                                    "第七章　诉讼费用的管理和监督", "第八章　附则"}));
    QCOMPARE(articles.size(), 56);
    QCOMPARE(articles.first(), "第一条");
    QCOMPARE(articles[9], "第十条");
    QCOMPARE(articles[20], "第二十一条");
    QCOMPARE(articles.last(), "第五十六条");
    QCOMPARE(read[expected.size() - 1], "第五十六条　本办法自2007年4月1日起施行。");
}

QTEST_MAIN(RtfReaderTest)
#include "tst_rtf_reader.moc"
