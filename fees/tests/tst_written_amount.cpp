// Amounts as people in China write them, read for the browser edition: the
// text the calculation reads and the note that says how it was read, or the
// message that refuses it.
#include "fees/written_amount.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class WrittenAmountTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
};

namespace {

// A row: what is typed, what the calculation is given ("" where refused),
// and whether a note says how it was read; or, where refused, a part of the
// message.
void addRow(const char *name, const QString &typed, const QString &read, const QString &refusal = {})
{
    QTest::newRow(name) << typed << read << refusal;
}

} // namespace

void WrittenAmountTest::reading_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("refusal");

    // Plain numbers go to the calculation as typed, without a note.
    addRow("plain", u"150000"_s, u"150000"_s);
    addRow("plain with fen", u"123456.78"_s, u"123456.78"_s);
    addRow("plain between blanks", u" 150000\u3000"_s, u"150000"_s);
    addRow("negative, noted by the fee rules", u"-150000"_s, u"-150000"_s);
    addRow("marker the page wrote", u"<200000"_s, u"<200000"_s);
    addRow("15 digits", u"999999999999999"_s, u"999999999999999"_s);
    // Grouping.
    addRow("commas", u"1,500,000"_s, u"1500000"_s);
    addRow("full-width commas", u"1，500，000"_s, u"1500000"_s);
    addRow("spaces", u"1 500 000"_s, u"1500000"_s);
    addRow("thin spaces", u"1\u2009500\u2009000"_s, u"1500000"_s);
    addRow("grouped with fen", u"1,500.50"_s, u"1500.5"_s);
    // 万 and 亿.
    addRow("150万", u"150万"_s, u"1500000"_s);
    addRow("12.5万", u"12.5万"_s, u"125000"_s);
    addRow("1.2亿", u"1.2亿"_s, u"120000000"_s);
    addRow("3亿5000万", u"3亿5000万"_s, u"350000000"_s);
    addRow("1万2000", u"1万2000"_s, u"12000"_s);
    addRow("full-width 12.5万", u"１２．５万"_s, u"125000"_s);
    // Currency signs and 元.
    addRow("yen sign", u"￥150000"_s, u"150000"_s);
    addRow("half-width yen sign", u"¥150000"_s, u"150000"_s);
    addRow("人民币 and 元整", u"人民币150000元整"_s, u"150000"_s);
    addRow("blanks before 元", u"人民币 150000 元"_s, u"150000"_s);
    addRow("full-width digits", u"１５００００"_s, u"150000"_s);
    // Chinese numerals.
    addRow("壹拾伍万元整", u"壹拾伍万元整"_s, u"150000"_s);
    addRow("十五万元", u"十五万元"_s, u"150000"_s);
    addRow("一百二十万零五百元", u"一百二十万零五百元"_s, u"1200500"_s);
    addRow("贰仟元", u"贰仟元"_s, u"2000"_s);
    addRow("两万", u"两万"_s, u"20000"_s);
    addRow("一亿五千万", u"一亿五千万"_s, u"150000000"_s);
    addRow("叁万元伍角陆分", u"叁万元伍角陆分"_s, u"30000.56"_s);
    addRow("一万零五", u"一万零五"_s, u"10005"_s);
    // Refused: nothing, not an amount, ambiguous, too large.
    addRow("blank", u" "_s, {}, u"没有填写"_s);
    addRow("letters after", u"150000abc"_s, {}, u"不是金额"_s);
    addRow("exponent", u"1.5e5"_s, {}, u"不是金额"_s);
    addRow("hexadecimal", u"&H1F4"_s, {}, u"不是金额"_s);
    addRow("digits without units", u"一二三"_s, {}, u"不是金额"_s);
    addRow("units rising", u"3亿50000万"_s, {}, u"不是金额"_s);
    addRow("groups of two", u"1,50,000"_s, {}, u"分节号"_s);
    addRow("blanks inside", u"1 5 0 0 0 0"_s, {}, u"分节号"_s);
    addRow("一万五", u"一万五"_s, {}, u"可能有歧义"_s);
    addRow("一百五", u"一百五"_s, {}, u"可能有歧义"_s);
    addRow("16 digits", u"1234567890123456"_s, {}, u"金额过大"_s);
    addRow("40 digits", QString(40, u'9'), {}, u"金额过大"_s);
    addRow("1000万亿", u"1000万亿"_s, {}, u"不是金额"_s);
    addRow("10000000亿", u"10000000亿"_s, {}, u"金额过大"_s);
    addRow("一千万亿", u"一千万亿"_s, {}, u"金额过大"_s);
    addRow("many decimals before 万", u"12.345678901万"_s, {}, u"位数过多"_s);
}

void WrittenAmountTest::reading()
{
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(QString, refusal);
    const fees::AmountReading reading = fees::readWrittenAmount(typed.toStdU16String());
    const QString error = QString::fromStdString(reading.error);
    if (!refusal.isEmpty()) {
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QVERIFY(reading.text.empty() && reading.note.empty());
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QString::fromStdString(reading.text), read);
    // A note says how the text was read wherever it was rewritten.
    const bool rewritten = typed.trimmed() != read;
    QCOMPARE(QString::fromStdString(reading.note), rewritten ? u"读作 "_s + read + u"元"_s : QString());
}

QTEST_APPLESS_MAIN(WrittenAmountTest)
#include "tst_written_amount.moc"
