// Claims added into the amount a fee is reckoned on, from the table of
// cases the browser edition's engine is checked with too: the exact total,
// or the message that refuses a claim or the total.
#include "fees/claim_sum.h"

#include "case_table.h"

#include <QtTest>

class ClaimSumTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adding_data();
    void adding();
};

void ClaimSumTest::adding_data()
{
    QTest::addColumn<QJsonArray>("claims"); // [name, text] in the order they are added
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("refusal");
    for (const QJsonValue &row : caseTable(CLAIM_SUM_CASES)) {
        QTest::newRow(row[u"name"].toString().toUtf8().constData())
            << row[u"claims"].toArray() << row[u"total"].toString() << row[u"refusal"].toString();
    }
}

void ClaimSumTest::adding()
{
    QFETCH(QJsonArray, claims);
    QFETCH(QString, total);
    QFETCH(QString, refusal);
    fees::ClaimSum sum;
    for (const QJsonValue &claim : claims) {
        sum = fees::addClaim(sum.total, claim[1].toString().toStdString(), claim[0].toString().toStdString());
        if (!sum.error.empty())
            break;
    }
    if (!refusal.isEmpty()) {
        QVERIFY2(QString::fromStdString(sum.error).contains(refusal), sum.error.c_str());
        QVERIFY(sum.total.empty());
        return;
    }
    QVERIFY2(sum.error.empty(), sum.error.c_str());
    QCOMPARE(QString::fromStdString(sum.total), total);
}

QTEST_APPLESS_MAIN(ClaimSumTest)
#include "tst_claim_sum.moc"
