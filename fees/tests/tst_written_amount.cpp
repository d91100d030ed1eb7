// Amounts as people in China write them, read for the browser edition, from
// the table of cases the browser edition is checked with too: the text the
// calculation reads and the note that says how it was read, or the message
// that refuses it.
#include "fees/written_amount.h"

#include "case_table.h"

#include <QtTest>

class WrittenAmountTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
};

void WrittenAmountTest::reading_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");    // what the calculation is given; none where refused
    QTest::addColumn<QString>("refusal"); // a part of the message that refuses the text
    for (const QJsonValue &row : caseTable(WRITTEN_AMOUNT_CASES)) {
        QTest::newRow(row[u"name"].toString().toUtf8().constData())
            << row[u"typed"].toString() << row[u"read"].toString() << row[u"refusal"].toString();
    }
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
    QCOMPARE(QString::fromStdString(reading.note),
             rewritten ? QStringLiteral("读作 ") + read + QStringLiteral("元") : QString());
}

QTEST_APPLESS_MAIN(WrittenAmountTest)
#include "tst_written_amount.moc"
