// The fee-probe program answers each JSON line, the same in both modes.
#include <QtTest>

#include <QProcess>

namespace {

// Any failure to start, finish in time or exit with 0 gives an empty list, which the caller's size
// check then reports.
QStringList runProbe(const QStringList &arguments, const QByteArray &input)
{
    QProcess probe;
    probe.start(QStringLiteral(FEE_PROBE), arguments);
    if (!probe.waitForStarted())
        return {};
    probe.write(input);
    // The end of input is what ends the probe's loop; with the channel left open it would wait
    // until the timeout.
    probe.closeWriteChannel();
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return {};
    return QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class FeeProbeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersEachLine_data();
    void answersEachLine();
};

void FeeProbeTest::answersEachLine_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("fee rules") << "";
    QTest::newRow("main window") << "--gui";
}

void FeeProbeTest::answersEachLine()
{
    QFETCH(QString, mode);

    // The \t, \n and \r are JSON escapes, so that request is still one line. Its amount comes back
    // as 150: the tab and line feed vanish and the 9 after the carriage return is lost.
    const QByteArray input = R"({"page": "property", "direction": "forward", "amount": "150000", "fee": ""}
{"page": "property", "direction": "reverse", "amount": "", "fee": "2301"}
{"page": "property", "direction": "forward", "amount": "1\t5\n0\r9", "fee": "x"}
{"page": "property", "direction": "forward", "amount": "１２.５万", "fee": ""}
{"page": "divorce", "direction": "forward", "amount": "1000000", "fee": ""}
{"page": "enforcement", "direction": "reverse", "amount": "", "fee": "51"}
{"page": "preservation", "direction": "reverse", "amount": "", "fee": "5000"}
{"page": "appeal", "direction": "forward", "amount": "1", "fee": ""}
{"page": "property", "direction": "sideways", "amount": "1", "fee": ""}
not json
)";
    const QStringList expected{
        R"({"amount":"150000","fee":"3300"})",
        R"({"amount":"100050","fee":"2301"})",
        R"({"amount":"150","fee":"50"})",
        R"({"amount":"12.5","fee":"50"})",
        R"({"amount":"1000000","fee":"4100"})",
        R"({"amount":"10067","fee":"51"})",
        R"({"amount":">896000","fee":"5000"})",
        R"({"error":"unknown page: appeal"})",
        R"({"error":"unknown direction: sideways"})",
    };
    // No mode has to mean no argument at all, not an empty one.
    const QStringList answers = runProbe(mode.isEmpty() ? QStringList{} : QStringList{mode},
                                         input);
    // The extra answer is for "not json". Its message comes from Qt's parser, so only its start is
    // checked below.
    QCOMPARE(answers.size(), expected.size() + 1);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(answers[i], expected[i]);
    QVERIFY(answers.last().startsWith(R"({"error":)"));
}

QTEST_GUILESS_MAIN(FeeProbeTest)
#include "tst_fee_probe.moc"
