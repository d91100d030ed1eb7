// Every fee of 第十三条 and 第十四条 by kind, from the table of cases the
// browser edition is checked with too: each figure worked out from the
// regulation's words, not from what the code prints.
#include "fees/other_fees.h"

#include "case_table.h"

#include <QtTest>

namespace {

// Reads the table anew at each call; the three slots that use it share no state.
QJsonArray cases()
{
    return caseTable(OTHER_FEE_CASES);
}

// Turns one table row into the calculator's input, for both directions. The reverse check calls it
// a second time with a changed row.
fees::OtherFeeResult run(const QJsonObject &row)
{
    // A key the row leaves out gives an empty string, so rows need to name only the inputs they
    // are about.
    const auto text = [&](const char *key) { return row.value(QLatin1String(key)).toString().toStdString(); };
    // The texts are kept in named strings that last until the call has returned, so they stay
    // valid even if the input only points to them.
    const std::string kind = text("kind");
    const std::string amount = text("amount");
    const std::string fee = text("fee");
    const std::string local = text("local");
    const std::string previous = text("previous");
    const auto halving = fees::halvingNamed(text("halving"));
    const auto instance = fees::instanceNamed(text("instance"));
    // Ends the whole test program instead of failing one row: a misspelt name is an error in the
    // table, and there would be no value to pass on below.
    if (!halving || !instance)
        qFatal("a row names an unknown halving or instance");
    return fees::calculateOtherFee({.kind = kind,
                                    .reverse = row.value(u"direction").toString() == u"reverse",
                                    .amount = amount,
                                    .fee = fee,
                                    .localFee = local,
                                    .halving = *halving,
                                    .instance = *instance,
                                    .previousAmount = previous});
}

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

class OtherFeesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table_data();
    void table();
    void reverseGivesTheAmountBack_data();
    void reverseGivesTheAmountBack();
    // Has no rows of its own; it looks over the whole table once.
    void everyKindIsInTheTable();
};

void OtherFeesTest::table_data()
{
    QTest::addColumn<QJsonObject>("row");
    for (const QJsonValue &row : cases())
        QTest::newRow(row[u"name"].toString().toUtf8().constData()) << row.toObject();
}

// The figure shown, or the error and no figure; the warning and the
// explanation hold what the row names.
void OtherFeesTest::table()
{
    QFETCH(QJsonObject, row);
    const QJsonObject expect = row.value(u"expect").toObject();
    const fees::OtherFeeResult result = run(row);
    // An expected error ends the check here: its text must hold the row's words, and no partial
    // figure may be left in the result.
    if (expect.contains(u"error")) {
        QVERIFY2(fromUtf8(result.error).contains(expect.value(u"error").toString()), result.error.c_str());
        QVERIFY(result.fee.empty() && result.amount.empty() && result.explanation.empty());
        return;
    }
    QVERIFY2(result.error.empty(), result.error.c_str());
    // Fee and amount are compared only where the row names them, as exact text, so "50" and
    // "50.00" would differ.
    if (expect.contains(u"fee"))
        QCOMPARE(fromUtf8(result.fee), expect.value(u"fee").toString());
    if (expect.contains(u"amount"))
        QCOMPARE(fromUtf8(result.amount), expect.value(u"amount").toString());
    const QString warning = expect.value(u"warning").toString();
    // A row without a warning demands that there is none, so an unexpected warning fails the test
    // too.
    QVERIFY2(warning.isEmpty() ? result.warning.empty() : fromUtf8(result.warning).contains(warning),
             result.warning.c_str());
    // Each part may stand anywhere in the explanation; their order is not checked.
    for (const QJsonValue &part : expect.value(u"explanation").toArray())
        QVERIFY2(fromUtf8(result.explanation).contains(part.toString()), result.explanation.c_str());
    // One step a line, none of them dangling.
    QVERIFY(!result.explanation.ends_with("；") && !result.explanation.ends_with("、"));
}

void OtherFeesTest::reverseGivesTheAmountBack_data()
{
    QTest::addColumn<QJsonObject>("row");
    for (const QJsonValue &row : cases()) {
        const QJsonObject expect = row[u"expect"].toObject();
        // Rows that expect an error name no amount and are left out here, which is why the test
        // body can insist on an empty error.
        if (row[u"direction"].toString() == u"reverse" && expect.contains(u"amount"))
            QTest::newRow(row[u"name"].toString().toUtf8().constData()) << row.toObject();
    }
}

// An amount reckoned from a fee, reckoned forward, gives that fee, also
// where the amount was rounded to the fen.
void OtherFeesTest::reverseGivesTheAmountBack()
{
    QFETCH(QJsonObject, row);
    const fees::OtherFeeResult reversed = run(row);
    QVERIFY2(reversed.error.empty(), reversed.error.c_str());
    // The copy keeps kind, halving, instance and the other inputs; only the direction and the
    // amount change, so both runs use the same rule.
    QJsonObject forward = row;
    forward[u"direction"] = QStringLiteral("forward");
    forward[u"amount"] = fromUtf8(reversed.amount);
    const fees::OtherFeeResult result = run(forward);
    QVERIFY2(result.error.empty(), result.error.c_str());
    QCOMPARE(fromUtf8(result.fee), row[u"fee"].toString());
}

void OtherFeesTest::everyKindIsInTheTable()
{
    QSet<QString> tried;
    for (const QJsonValue &row : cases())
        tried.insert(row[u"kind"].toString());
    // Goes from the calculator's own list to the table, so a kind added there without a case
    // fails, with its id as the message.
    for (const fees::OtherFeeKindInfo &kind : fees::otherFeeKinds()) {
        const QString id = QString::fromUtf8(kind.id.data(), qsizetype(kind.id.size()));
        QVERIFY2(tried.contains(id), qPrintable(id));
    }
    // Also catches a kind that disappears from the list, which the loop would not notice. Adding
    // one means raising this number as well as adding a row.
    QCOMPARE(fees::otherFeeKinds().size(), std::size_t(22));
}

QTEST_APPLESS_MAIN(OtherFeesTest)
#include "tst_other_fees.moc"
