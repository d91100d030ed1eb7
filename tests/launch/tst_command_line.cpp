// The real program as a user starts it from a terminal where no X server can
// be reached: its options are answered all the same, and without options it
// says in one line why no window opens.
#include <QtTest>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Finished
{
    int exitCode = -1; // -1 if it crashed or did not end
    QString out;
    QString err;
};

// Nothing that would name a display or a platform other than X11.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

Finished run(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TESSIVAR_PROGRAM), arguments);
    Finished finished;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return finished;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        finished.exitCode = process.exitCode();
    finished.out = QString::fromUtf8(process.readAllStandardOutput());
    finished.err = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

const QString needsX = QStringLiteral("; it needs an X server, or XWayland in a Wayland session.\n");

} // namespace

class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data();
    void options();
    void noXServer_data();
    void noXServer();
};

void CommandLineTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");       // the whole of standard output, or its first line
    QTest::addColumn<QString>("errorLine"); // the first line of standard error

    const QString usage = QStringLiteral("Usage: " TESSIVAR_PROGRAM " [options]");
    const QString version = QStringLiteral("tessivar " TESSIVAR_VERSION "\n");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QString()
                                    << QStringLiteral("tessivar: Unknown option 'bogus'.");
    QTest::newRow("unknown option beside --help")
        << QStringList{"--help", "-x"} << 2 << QString()
        << QStringLiteral("tessivar: Unknown option 'x'.");
    QTest::newRow("an argument") << QStringList{"150000"} << 2 << QString()
                                 << QStringLiteral("tessivar: unexpected argument '150000'; "
                                                   "the program takes none.");
}

// Help and version on standard output with 0; a wrong option, one line and
// the usage on standard error with 2. No display is needed for either.
void CommandLineTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errorLine);

    const Finished finished = run(arguments, withoutDisplay());
    QCOMPARE(finished.exitCode, exitCode);
    if (out.endsWith(QLatin1Char('\n')))
        QCOMPARE(finished.out, out);
    else
        QCOMPARE(finished.out.section(QLatin1Char('\n'), 0, 0), out);
    if (arguments.contains(QStringLiteral("--help")) && exitCode == 0) {
        QVERIFY(finished.out.contains(QStringLiteral("-h, --help")));
        QVERIFY(finished.out.contains(QStringLiteral("-v, --version")));
    }
    if (errorLine.isEmpty()) {
        QCOMPARE(finished.err, QString());
    } else {
        const QStringList lines = finished.err.split(QLatin1Char('\n'));
        QCOMPARE(lines.constFirst(), errorLine);
        QVERIFY2(lines.size() > 1 && lines.at(1).startsWith(QStringLiteral("Usage: ")),
                 qPrintable(finished.err));
    }
}

void CommandLineTest::noXServer_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("waylandSession");
    QTest::addColumn<QString>("why");

    QTest::newRow("no DISPLAY") << QString() << false << QStringLiteral("DISPLAY is not set");
    QTest::newRow("DISPLAY of a server that does not exist")
        << ":4242" << false << QStringLiteral("no X server answers at DISPLAY=:4242");
    QTest::newRow("Wayland session without XWayland")
        << QString() << true << QStringLiteral("DISPLAY is not set");
}

// One line that says what is missing, and 1; not Qt's abort.
void CommandLineTest::noXServer()
{
    QFETCH(QString, display);
    QFETCH(bool, waylandSession);
    QFETCH(QString, why);

    QProcessEnvironment environment = withoutDisplay();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    if (waylandSession) {
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    }
    const Finished finished = run({}, environment);
    QCOMPARE(finished.exitCode, 1);
    QCOMPARE(finished.err, QStringLiteral("tessivar: cannot open its window: ") + why + needsX);
    QCOMPARE(finished.out, QString());
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
