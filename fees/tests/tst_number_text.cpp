// Field rules: how a field's text is read, how results are rounded, and how
// a value is written back.
#include "fees/number_text.h"

#include <QtTest>

#include <cmath>
#include <limits>

using fees::FieldValue;
using fees::Marker;

// Lets addColumn, the row stream and QFETCH carry a FieldValue in Qt's generic storage. The macro
// has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(FieldValue)

namespace {

// Expected where a number's text goes over the double range, and fed to display as a value that
// has no figure to show.
constexpr double inf = std::numeric_limits<double>::infinity();

// The reading functions are given UTF-16, so a position in the text counts 16-bit units, as
// QString does.
std::u16string utf16(const QString &text)
{
    return text.toStdU16String();
}

// QCOMPARE on doubles is fuzzy; fee rules need bit-exact results.
void verifyExactly(double actual, double expected)
{
    // NaN compares unequal even to itself, so a pair of NaNs is let through by hand. == takes 0.0
    // and -0.0 as equal, so a row that expects 0.0 accepts either zero.
    const bool same = actual == expected || (std::isnan(actual) && std::isnan(expected));
    // Seventeen significant digits tell any two different doubles apart, so the message shows even
    // a miss in the last bit. A failure returns from this helper alone; the calling slot goes on
    // to its next statement.
    QVERIFY2(same, qPrintable(QStringLiteral("got %1, expected %2")
                                  .arg(actual, 0, 'g', 17)
                                  .arg(expected, 0, 'g', 17)));
}

} // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once per row, so a
// new case is just a new row. A slot without such a partner runs once.
class NumberTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void parseIgnoresWhatFollowsAHugeText();
    void readingStops_data();
    void readingStops();
    void roundHalfEven_data();
    void roundHalfEven();
    void display_data();
    void display();
};

void NumberTextTest::parse_data()
{
    QTest::addColumn<QString>("text");
    // Streamed values must have the column's exact type: an int literal such as 1 here stops the
    // test run, hence 1.0.
    QTest::addColumn<double>("expected");

    QTest::newRow("whole number") << "150000" << 150000.0;
    QTest::newRow("grouping comma ends the number") << "1,500,000" << 1.0;
    QTest::newRow("spaces are removed") << "1 500 000" << 1500000.0;
    QTest::newRow("tabs and line feeds are removed") << "1\t5\n0" << 150.0;
    // Unlike tab and line feed, a carriage return is not a blank: the 5 behind it is lost, where
    // the row above joins its digits into 150.
    QTest::newRow("carriage return ends the number") << "1\r5" << 1.0;
    QTest::newRow("unit after the number") << QString::fromUtf8("12.5万") << 12.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("only blanks") << " \t\n" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("two signs") << "+-5" << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("negative leading point") << "-.5" << -0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("second point ends the number") << "1.5.3" << 1.5;
    QTest::newRow("locale comma is not a decimal separator") << "200000,2" << 200000.0;
    QTest::newRow("exponent") << "1e5" << 100000.0;
    QTest::newRow("exponent with sign") << "25E-1" << 2.5;
    QTest::newRow("D exponent") << "1d3" << 1000.0;
    QTest::newRow("upper-case D exponent") << "1D-2" << 0.01;
    QTest::newRow("exponent mark without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0;
    QTest::newRow("blanks inside exponent") << "1 e 5" << 100000.0;
    QTest::newRow("second exponent ends the number") << "1e5e3" << 100000.0;
    // The 0 is read and the x ends the number. Hexadecimal is introduced by &H instead.
    QTest::newRow("C hexadecimal prefix is not read") << "0x10" << 0.0;
    QTest::newRow("inf is not a number") << "inf" << 0.0;
    QTest::newRow("nan is not a number") << "nan" << 0.0;
    QTest::newRow("C hexadecimal float is not read") << "1p3" << 1.0;
    QTest::newRow("full-width digits") << QString::fromUtf8("１２３") << 123.0;
    QTest::newRow("full-width and ASCII digits mixed")
        << QString::fromUtf8("１2.５") << 12.5;
    // What a Chinese input method types in full-width mode.
    QTest::newRow("full-width point") << QString::fromUtf8("１２．５") << 12.5;
    QTest::newRow("full-width minus") << QString::fromUtf8("－３") << -3.0;
    QTest::newRow("full-width plus") << QString::fromUtf8("＋５") << 5.0;
    QTest::newRow("full-width exponent marks")
        << QString::fromUtf8("１Ｅ３") << 1000.0;
    QTest::newRow("full-width lower-case exponent and sign")
        << QString::fromUtf8("２５ｅ－１") << 2.5;
    QTest::newRow("full-width D exponent") << QString::fromUtf8("１ｄ２") << 100.0;
    QTest::newRow("full-width hexadecimal prefix") << QString::fromUtf8("＆Ｈ１Ｅ") << 30.0;
    QTest::newRow("full-width octal prefix") << QString::fromUtf8("＆ｏ１７") << 15.0;
    QTest::newRow("ideographic space is a blank") << QString::fromUtf8("１　５００") << 1500.0;
    QTest::newRow("ideographic full stop ends the number") << QString::fromUtf8("12。5") << 12.0;
    QTest::newRow("full-width comma ends the number") << QString::fromUtf8("1，5") << 1.0;
    QTest::newRow("decimal is correctly rounded") << "0.1" << 0.1;
    QTest::newRow("many digits") << "123456789012345678901234567890"
                                 << 123456789012345678901234567890.0;
    // Too large a number is not refused but becomes infinity, which displayField later turns into
    // outOfRangeText.
    QTest::newRow("above the double range") << "1e400" << inf;
    QTest::newRow("below the negative double range") << "-1e400" << -inf;
    // This exponent does not fit a 64-bit integer, so reading it must not wrap round to a small or
    // negative power.
    QTest::newRow("huge exponent") << "1e99999999999999999999999" << inf;
    QTest::newRow("nearer to zero than any double") << "1e-400" << 0.0;
    // The exponent alone looks out of range, but 0.0001 takes four powers of ten away: 309 - 4 =
    // 305. Range can be judged only on digits and exponent together.
    QTest::newRow("leading zeros then huge exponent") << "0.0001e309" << 1e305;
    QTest::newRow("zero with huge exponent") << "0e99999999999999999999" << 0.0;
    // Long texts: a value is decided by its first 800 significant digits and
    // whether any digit after them is non-zero.
    const QString halfway = "9007199254740993."; // between 2^53 and 2^53 + 2
    // 9007199254740993 is 2^53 + 1, equally far from both neighbouring doubles, so the tie goes to
    // the one with the even last bit, 2^53.
    QTest::newRow("halfway, ties to even") << halfway + QString(2000, '0') << 9007199254740992.0;
    // The final 1 lies far behind the 800th digit, yet it breaks the tie upwards. Dropping the
    // tail without noting that it held a non-zero digit would give ...992.
    QTest::newRow("just above halfway, by a digit after 2000 zeros")
        << halfway + QString(2000, '0') + "1" << 9007199254740994.0;
    // There are 901 digits, of which 101 are dropped; they must still count in the scale: 900 -
    // 800 = 100, so 1e100.
    QTest::newRow("long whole number, scaled by its dropped digits")
        << "1" + QString(900, '0') + "e-800" << 1e100;
    // If the 5000 zeros used up the 800 digits, the result would be 0. The 900 nines bring the
    // value so close to 2 that it rounds there.
    QTest::newRow("leading zeros do not count as digits")
        << QString(5000, '0') + "1." + QString(900, '9') << 2.0;
    // The 1 stands at decimal place 5001, and 5010 - 5001 = 9.
    QTest::newRow("fraction after 5000 zeros") << "0." + QString(5000, '0') + "1e5010" << 1e9;
    QTest::newRow("long exponent") << "1e" + QString(5000, '0') + "3" << 1000.0;

    QTest::newRow("hexadecimal") << "&H1F" << 31.0;
    QTest::newRow("hexadecimal lower case") << "&hff" << 255.0;
    QTest::newRow("hexadecimal with blanks") << "& H 1 F" << 31.0;
    QTest::newRow("hexadecimal stops at a non-digit") << "&H1G5" << 1.0;
    QTest::newRow("hexadecimal without digits") << "&H" << 0.0;
    QTest::newRow("hexadecimal has no sign") << "&H-5" << 0.0;
    // The value is 2^64 - 1, which a signed 64-bit reading would turn into -1. Both the parsed
    // text and the literal round to the double 2^64.
    QTest::newRow("hexadecimal does not wrap around")
        << "&HFFFFFFFFFFFFFFFF" << 18446744073709551615.0;
    QTest::newRow("hexadecimal beyond the double range") << "&H" + QString(300, 'F') << inf;
    QTest::newRow("hexadecimal after many zeros") << "&H" + QString(5000, '0') + "1F" << 31.0;
    // 256 digits of F are 1024 one bits. Rounding to 53 bits carries up to 2^1024, which is no
    // longer finite.
    QTest::newRow("hexadecimal, largest below 2^1024")
        << "&H" + QString(256, 'F') << inf; // rounds up past the largest double
    // Thirteen F digits and the top bit of the 8 make 53 one bits, the full precision of a double;
    // the 242 zeros bring the length to 1024 bits.
    QTest::newRow("hexadecimal, the largest double")
        << "&H" + QString(13, 'F') + "8" + QString(242, '0') << std::numeric_limits<double>::max();
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal lower case") << "&o777" << 511.0;
    QTest::newRow("octal stops at 8") << "&O178" << 15.0;
    // 2 followed by 21 octal zeros is 2 * 8^21 = 2^64, one more than an unsigned 64-bit integer
    // holds.
    QTest::newRow("octal does not wrap around")
        << "&O2000000000000000000000" << 18446744073709551616.0;
    QTest::newRow("octal beyond the double range") << "&O" + QString(400, '7') << inf;
    QTest::newRow("octal after many zeros") << "&O" + QString(5000, '0') + "17" << 15.0;
    // 341 octal zeros are 1023 bits, so this is the highest power of two a double can hold; the
    // next row doubles it and overflows.
    QTest::newRow("octal, 2^1023") << "&O1" + QString(341, '0') << std::ldexp(1.0, 1023);
    QTest::newRow("octal, 2^1024") << "&O2" + QString(341, '0') << inf;
    QTest::newRow("ampersand without radix") << "&X1" << 0.0;
    QTest::newRow("minus before ampersand") << "-&H5" << 0.0;
}

void NumberTextTest::parse()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    verifyExactly(fees::parseField(utf16(text)), expected);
}

void NumberTextTest::parseIgnoresWhatFollowsAHugeText()
{
    // A pasted megabyte: the number is read from its start, the rest dropped.
    const QString junk = "42" + QString(1 << 20, QChar(u'万'));
    verifyExactly(fees::parseField(utf16(junk)), 42.0);
    // The blanks do not count against any limit on length: the 7 must still be found after 1048576
    // of them.
    const QString blanks = QString(1 << 20, ' ') + "7";
    verifyExactly(fees::parseField(utf16(blanks)), 7.0);
    const QString digits = QString(1 << 20, '9');
    verifyExactly(fees::parseField(utf16(digits)), inf);
}

// Rows give the text that remains from the end position on. Blanks count as read, but a sign,
// point, prefix or exponent mark that leads to no digits does not.
void NumberTextTest::readingStops_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left"); // what the reading did not take

    QTest::newRow("read whole") << "150000" << "";
    QTest::newRow("blanks inside and after are read") << " 1 500 000 \t" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only blanks") << " \n" << "";
    QTest::newRow("comma") << "1,500,000" << ",500,000";
    QTest::newRow("blanks before the comma are read") << "1 ,5" << ",5";
    QTest::newRow("unit") << QString::fromUtf8("150万元") << QString::fromUtf8("万元");
    QTest::newRow("yuan") << QString::fromUtf8("150000元") << QString::fromUtf8("元");
    QTest::newRow("second point") << "1.2.3" << ".3";
    QTest::newRow("trailing point is read") << "5." << "";
    QTest::newRow("letters after digits") << "12abc" << "abc";
    QTest::newRow("letters first: nothing read") << "abc12" << "abc12";
    // The end moves past the leading blanks although no number follows, so it can be above zero
    // while the value is 0.
    QTest::newRow("leading blanks are read before nothing")
        << QString::fromUtf8("　 abc") << "abc";
    QTest::newRow("sign alone is not read") << "-x" << "-x";
    QTest::newRow("point alone is not read") << ".e5" << ".e5";
    QTest::newRow("exponent") << "1e5x" << "x";
    QTest::newRow("exponent mark without digits is not read") << "12e" << "e";
    // The reading tries E+ and, finding no digit, goes back to just before the E. The blank after
    // 12 stays read; the one after the plus is left over.
    QTest::newRow("exponent sign without digits is not read") << "12 E+ x" << "E+ x";
    QTest::newRow("full-width forms") << QString::fromUtf8("１２．５，０") << QString::fromUtf8("，０");
    QTest::newRow("hexadecimal") << "&H1G5" << "G5";
    QTest::newRow("hexadecimal without digits is not read") << "&Hxyz" << "&Hxyz";
    QTest::newRow("ampersand without radix") << "&X1" << "&X1";
    QTest::newRow("junk after a megabyte of zeros")
        << QString(1 << 20, '0') + "12,345" << ",345";
}

// The reading ends where the number does, past the blanks after it.
void NumberTextTest::readingStops()
{
    QFETCH(QString, text);
    QFETCH(QString, left);
    const std::u16string utf16Text = utf16(text);
    const fees::FieldReading reading = fees::readField(utf16Text);
    // The end is an index into utf16Text and may equal its length, which gives an empty rest;
    // substr throws if it is greater.
    QCOMPARE(QString::fromStdU16String(utf16Text.substr(reading.end)), left);
    // Both ways of reading must agree on the value, wherever the reading stopped.
    verifyExactly(reading.value, fees::parseField(utf16Text));
}

void NumberTextTest::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    QTest::newRow("252.5 goes down to even") << 252.5 << 252.0;
    QTest::newRow("257.5 goes up to even") << 257.5 << 258.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("100.5") << 100.5 << 100.0;
    QTest::newRow("101.5") << 101.5 << 102.0;
    QTest::newRow("66.666...") << 200.0 / 3.0 << 67.0;
    // This is the largest double below 0.5. Adding 0.5 and taking the floor would give 1, because
    // the sum itself rounds up to 1.0.
    QTest::newRow("just below a half") << 0.49999999999999994 << 0.0;
    QTest::newRow("negative half") << -1.5 << -2.0;
    // 2^52 + 1 has no room for a fraction. Adding 0.5 to it would round to 2^52 + 2 and spoil a
    // value that is whole already.
    QTest::newRow("beyond 2^52 is whole already") << 4503599627370497.0 << 4503599627370497.0;
    QTest::newRow("infinity") << inf << inf;
}

void NumberTextTest::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    verifyExactly(fees::roundHalfEven(value), expected);
}

void NumberTextTest::display_data()
{
    QTest::addColumn<FieldValue>("value");
    QTest::addColumn<QString>("expected");

    // The size is passed along, so the text need not end in a null.
    const QString outOfRange = QString::fromUtf8(fees::outOfRangeText.data(),
                                                 qsizetype(fees::outOfRangeText.size()));
    QTest::newRow("whole") << FieldValue{3300.0} << "3300";
    QTest::newRow("zero") << FieldValue{0.0} << "0";
    // The sign of a zero is dropped, so a field does not show "-0".
    QTest::newRow("negative zero") << FieldValue{-0.0} << "0";
    QTest::newRow("negative") << FieldValue{-3.0} << "-3";
    QTest::newRow("rounded to 15 digits") << FieldValue{200000.19999999998} << "200000.2";
    QTest::newRow("binary fraction noise") << FieldValue{0.1 + 0.2} << "0.3";
    // 1e14 has 15 digits and fits the 15 that are shown; 1e15 would need 16, so it switches to an
    // exponent.
    QTest::newRow("largest without exponent") << FieldValue{1e14} << "100000000000000";
    QTest::newRow("exponent from 1e15") << FieldValue{1e15} << "1e+15";
    QTest::newRow("long whole number") << FieldValue{123456789012345678.0}
                                       << "1.23456789012346e+17";
    QTest::newRow("small fraction") << FieldValue{0.0001} << "0.0001";
    QTest::newRow("infinity") << FieldValue{inf} << outOfRange;
    QTest::newRow("negative infinity") << FieldValue{-inf} << outOfRange;
    QTest::newRow("not a number") << FieldValue{std::nan("")} << outOfRange;
    // A marker bypasses number formatting; the reverse schedules put such texts in the amount
    // field where a fee has no single amount.
    QTest::newRow("marker, as it stands") << FieldValue{Marker{"<200000"}} << "<200000";
}

void NumberTextTest::display()
{
    QFETCH(FieldValue, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(fees::displayField(value)), expected);
}

// Supplies main without creating an application object. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and must be known by then.
QTEST_APPLESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
