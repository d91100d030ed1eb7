// The real program as a user starts it from a terminal where no X server can
// be reached: its options are answered all the same, and without options it
// says in one line why no window opens.
#include <QtTest>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The defaults describe a run that failed, so run() can return early without filling anything in.
struct Finished
{
    int exitCode = -1; // -1 if it crashed or did not end
    QString out;
    QString err;
};

// Nothing that would name a display or a platform other than X11, and no
// locale: each row sets the one it runs under.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                             "LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// SETTINGS, each "NAME=value" (an empty value unsets NAME), on top of that.
QProcessEnvironment withoutDisplay(const QStringList &settings)
{
    // The settings are applied after the removal, so a row can bring back a variable such as
    // DISPLAY that was just taken out.
    QProcessEnvironment environment = withoutDisplay();
    for (const QString &setting : settings) {
        const QString name = setting.section(QLatin1Char('='), 0, 0);
        // Everything after the first "=" is the value, even if it has another "=" in it:
        // "DISPLAY=:4242" gives DISPLAY and ":4242".
        const QString value = setting.section(QLatin1Char('='), 1);
        // Needed for variables the base environment still has: "XDG_RUNTIME_DIR=" takes away the
        // one inherited from the session.
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    return environment;
}

// Runs the program to its end and collects its exit code and both outputs. Nothing is written to
// its standard input.
Finished run(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TESSIVAR_PROGRAM), arguments);
    Finished finished;
    // Also false if the program could not be started. After the kill it is waited for again, so
    // that the QProcess is not destroyed while its child still runs.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return finished;
    }
    // After a crash the exit code means nothing, so -1 stays and no row can match it by chance.
    if (process.exitStatus() == QProcess::NormalExit)
        finished.exitCode = process.exitCode();
    // Decoded as UTF-8 whatever locale the row sets, so the program has to write UTF-8 in the
    // English rows and the Chinese ones alike.
    finished.out = QString::fromUtf8(process.readAllStandardOutput());
    finished.err = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

const QStringList english{QStringLiteral("LANG=C.UTF-8")};
const QStringList chinese{QStringLiteral("LANG=zh_CN.UTF-8")};

// Both endings include the line break, because noXServer() compares the whole of standard error.
const QString needsX = QStringLiteral("; it needs an X server, or XWayland in a Wayland session.\n");
const QString needsXInChinese =
    QStringLiteral("；本程序需要 X 服务器，在 Wayland 会话中则需要 XWayland。\n");

} // namespace

// Each slot starts the real program once per row, with an environment built for that row alone.
class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data();
    void options();
    void noXServer_data();
    void noXServer();
};

// The expected texts are written out here for each language rather than taken from the program's
// translations, so a changed wording shows up as a failure.
void CommandLineTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("locale"); // the locale variables set; the others are unset
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");       // the whole of standard output, or its first line
    QTest::addColumn<QString>("errorLine"); // the first line of standard error
    QTest::addColumn<QString>("usage");     // the usage's first line, wherever it is printed
    QTest::addColumn<QString>("helpLine");  // the usage's line for --help

    // The usage line names the program by the path it was started with, the same macro that run()
    // uses.
    const QString usage = QStringLiteral("Usage: " TESSIVAR_PROGRAM " [options]");
    const QString helpLine = QStringLiteral("  -h, --help     Show this help and exit.");
    const QString chineseUsage = QStringLiteral("用法：" TESSIVAR_PROGRAM " [选项]");
    const QString chineseHelpLine = QStringLiteral("  -h, --help     显示本帮助并退出。");
    // The line break at the end makes options() compare the whole output. The usage has none, so
    // only its first line is compared.
    const QString version = QStringLiteral("tessivar " TESSIVAR_VERSION "\n");
    const QString unknownBogus = QStringLiteral("tessivar: Unknown option '--bogus'.");
    const QString chineseUnknownBogus = QStringLiteral("tessivar: 未知选项“--bogus”。");

    QTest::newRow("--help") << QStringList{"--help"} << english << 0 << usage << QString() << usage
                            << helpLine;
    QTest::newRow("-h") << QStringList{"-h"} << english << 0 << usage << QString() << usage
                        << helpLine;
    // An empty usage tells options() to skip the checks of the help text.
    QTest::newRow("--version") << QStringList{"--version"} << english << 0 << version << QString()
                               << QString() << QString();
    QTest::newRow("-v") << QStringList{"-v"} << english << 0 << version << QString() << QString()
                        << QString();
    // Of two valid options run together, help wins and the version line is not printed first.
    QTest::newRow("-hv, run together") << QStringList{"-hv"} << english << 0 << usage << QString()
                                       << usage << helpLine;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << english << 2 << QString()
                                    << unknownBogus << usage << helpLine;
    // An error outranks --help: nothing goes to standard output and the exit code is 2.
    QTest::newRow("unknown option beside --help")
        << QStringList{"--help", "-x"} << english << 2 << QString()
        << QStringLiteral("tessivar: Unknown option '-x'.") << usage << helpLine;
    // The message names only the letter that is wrong, -q, not the whole "-hq".
    QTest::newRow("unknown option run together with -h")
        << QStringList{"-hq"} << english << 2 << QString()
        << QStringLiteral("tessivar: Unknown option '-q'.") << usage << helpLine;
    QTest::newRow("a value given to --help")
        << QStringList{"--help=all"} << english << 2 << QString()
        << QStringLiteral("tessivar: Option '--help' takes no value.") << usage << helpLine;
    QTest::newRow("an argument") << QStringList{"150000"} << english << 2 << QString()
                                 << QStringLiteral("tessivar: unexpected argument '150000'; "
                                                   "the program takes none.")
                                 << usage << helpLine;
    // After "--" the -h is an ordinary argument, so it is refused like 150000 above instead of
    // printing the help.
    QTest::newRow("an option after --, an argument")
        << QStringList{"--", "-h"} << english << 2 << QString()
        << QStringLiteral("tessivar: unexpected argument '-h'; the program takes none.") << usage
        << helpLine;

    // Under a Chinese locale, the same in Chinese; the version's line stays
    // as scripts read it.
    QTest::newRow("--help, LANG=zh_CN.UTF-8")
        << QStringList{"--help"} << chinese << 0 << chineseUsage << QString() << chineseUsage
        << chineseHelpLine;
    QTest::newRow("--version, LANG=zh_CN.UTF-8")
        << QStringList{"--version"} << chinese << 0 << version << QString() << QString()
        << QString();
    QTest::newRow("unknown option, LANG=zh_CN.UTF-8")
        << QStringList{"--bogus"} << chinese << 2 << QString() << chineseUnknownBogus
        << chineseUsage << chineseHelpLine;
    QTest::newRow("unknown short option, LANG=zh_CN.UTF-8")
        << QStringList{"-x"} << chinese << 2 << QString()
        << QStringLiteral("tessivar: 未知选项“-x”。") << chineseUsage << chineseHelpLine;
    QTest::newRow("a value given to --version, LANG=zh_CN.UTF-8")
        << QStringList{"--version=1"} << chinese << 2 << QString()
        << QStringLiteral("tessivar: 选项“--version”不允许带参数。") << chineseUsage
        << chineseHelpLine;
    QTest::newRow("an argument, LANG=zh_CN.UTF-8")
        << QStringList{"150000"} << chinese << 2 << QString()
        << QStringLiteral("tessivar: 多余的参数“150000”；本程序不接受任何参数。") << chineseUsage
        << chineseHelpLine;

    // Which variable decides, as POSIX orders them for messages, and
    // LANGUAGE before them as gettext reads it.
    QTest::newRow("LC_ALL=C.UTF-8 before LANG=zh_CN.UTF-8")
        << QStringList{"--help"} << QStringList{"LANG=zh_CN.UTF-8", "LC_ALL=C.UTF-8"} << 0 << usage
        << QString() << usage << helpLine;
    // LC_ALL wins although LC_MESSAGES is the more specific variable.
    QTest::newRow("LC_ALL=zh_CN.UTF-8 before LC_MESSAGES=C")
        << QStringList{"--bogus"} << QStringList{"LC_MESSAGES=C", "LC_ALL=zh_CN.UTF-8"} << 2
        << QString() << chineseUnknownBogus << chineseUsage << chineseHelpLine;
    QTest::newRow("LC_MESSAGES=zh_CN.UTF-8 before LANG=C.UTF-8")
        << QStringList{"--help"} << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=zh_CN.UTF-8"} << 0
        << chineseUsage << QString() << chineseUsage << chineseHelpLine;
    QTest::newRow("LC_MESSAGES=C.UTF-8 before LANG=zh_CN.UTF-8")
        << QStringList{"--bogus"} << QStringList{"LANG=zh_CN.UTF-8", "LC_MESSAGES=C.UTF-8"} << 2
        << QString() << unknownBogus << usage << helpLine;
    // LANGUAGE is a list in order of preference, so its first entry, zh_CN, wins over the English
    // LANG. The next row turns this around.
    QTest::newRow("LANGUAGE=zh_CN:en before LANG=en_GB.UTF-8")
        << QStringList{"--help"} << QStringList{"LANG=en_GB.UTF-8", "LANGUAGE=zh_CN:en"} << 0
        << chineseUsage << QString() << chineseUsage << chineseHelpLine;
    QTest::newRow("LANGUAGE=en:zh_CN before LANG=zh_CN.UTF-8")
        << QStringList{"--help"} << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=en:zh_CN"} << 0
        << usage << QString() << usage << helpLine;
    // The C locale switches LANGUAGE off, so the text stays English.
    QTest::newRow("LANGUAGE=zh_CN ignored under LC_ALL=C")
        << QStringList{"--bogus"} << QStringList{"LC_ALL=C", "LANGUAGE=zh_CN"} << 2 << QString()
        << unknownBogus << usage << helpLine;
    // With all the locale variables unset the program falls back to English.
    QTest::newRow("no locale set") << QStringList{"--help"} << QStringList{} << 0 << usage
                                   << QString() << usage << helpLine;
}

// Help and version on standard output with 0; a wrong option, one line and
// the usage on standard error with 2. No display is needed for either.
void CommandLineTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, locale);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errorLine);
    QFETCH(QString, usage);
    QFETCH(QString, helpLine);

    const Finished finished = run(arguments, withoutDisplay(locale));
    QCOMPARE(finished.exitCode, exitCode);
    // The expected text itself chooses the comparison: with a line break at the end the whole
    // output must match, otherwise its first line. For the error rows that first line must be
    // empty.
    if (out.endsWith(QLatin1Char('\n')))
        QCOMPARE(finished.out, out);
    else
        QCOMPARE(finished.out.section(QLatin1Char('\n'), 0, 0), out);
    // Help that was asked for goes to standard output, and usage shown after an error goes to
    // standard error.
    const QString usageText = exitCode == 0 ? finished.out : finished.err;
    if (!usage.isEmpty()) {
        const QStringList lines = usageText.split(QLatin1Char('\n'));
        // Splitting into lines makes this an exact match of one line. The --version line is
        // matched only up to its description, which depends on the language.
        QVERIFY2(lines.contains(helpLine), qPrintable(usageText));
        QVERIFY2(usageText.contains(QStringLiteral("\n  -v, --version  ")), qPrintable(usageText));
    }
    // No expected error means standard error must be empty altogether, so a stray warning from Qt
    // fails the row too.
    if (errorLine.isEmpty()) {
        QCOMPARE(finished.err, QString());
    } else {
        const QStringList lines = finished.err.split(QLatin1Char('\n'));
        QCOMPARE(lines.constFirst(), errorLine);
        // The usage has to follow directly below the message. The size is tested first because
        // at(1) needs a second line.
        QVERIFY2(lines.size() > 1 && lines.at(1) == usage, qPrintable(finished.err));
    }
}

// The expected line is put together from the opening, the cause and the ending, so rows with the
// same cause differ only in how they reach it.
void CommandLineTest::noXServer_data()
{
    QTest::addColumn<QStringList>("environment"); // "NAME=value"; an empty value unsets NAME
    QTest::addColumn<QString>("line");

    const QString cannot = QStringLiteral("tessivar: cannot open its window: ");
    const QString chineseCannot = QStringLiteral("tessivar: 无法打开窗口：");
    // These two variables describe a Wayland session but do not choose Qt's Wayland platform, so
    // the message is still about DISPLAY.
    const QStringList waylandSession{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"};
    // Qt's own Wayland platform, chosen where no runtime folder can hold a
    // compositor's socket.
    const QStringList waylandPlatform{"QT_QPA_PLATFORM=wayland", "XDG_RUNTIME_DIR="};

    QTest::newRow("no DISPLAY") << english << cannot + QStringLiteral("DISPLAY is not set") + needsX;
    // The message repeats the value, so that a mistyped display can be seen at once.
    QTest::newRow("DISPLAY of a server that does not exist")
        << english + QStringList{"DISPLAY=:4242"}
        << cannot + QStringLiteral("no X server answers at DISPLAY=:4242") + needsX;
    QTest::newRow("Wayland session without XWayland")
        << english + waylandSession << cannot + QStringLiteral("DISPLAY is not set") + needsX;
    // This line has its own ending, because an X server is not what the chosen platform lacks.
    QTest::newRow("Qt's Wayland platform without a runtime folder")
        << english + waylandPlatform
        << cannot
               + QStringLiteral("XDG_RUNTIME_DIR is not set, so no Wayland compositor is found; "
                                "QT_QPA_PLATFORM=wayland needs one, or unset it to use X11.\n");

    QTest::newRow("no DISPLAY, LANG=zh_CN.UTF-8")
        << chinese << chineseCannot + QStringLiteral("未设置 DISPLAY") + needsXInChinese;
    // The locale is set through LC_MESSAGES over an English LANG, to show that this message
    // follows the same order of variables as the options do.
    QTest::newRow("DISPLAY of a server that does not exist, LC_MESSAGES=zh_CN.UTF-8")
        << QStringList{"LANG=C.UTF-8", "LC_MESSAGES=zh_CN.UTF-8", "DISPLAY=:4242"}
        << chineseCannot + QStringLiteral("DISPLAY=:4242 处没有 X 服务器应答") + needsXInChinese;
    QTest::newRow("Wayland session without XWayland, LC_ALL=zh_CN.UTF-8")
        << QStringList{"LANG=C.UTF-8", "LC_ALL=zh_CN.UTF-8"} + waylandSession
        << chineseCannot + QStringLiteral("未设置 DISPLAY") + needsXInChinese;
    QTest::newRow("Qt's Wayland platform without a runtime folder, LANG=zh_CN.UTF-8")
        << chinese + waylandPlatform
        << chineseCannot
               + QStringLiteral("未设置 XDG_RUNTIME_DIR，因此找不到 Wayland 合成器；"
                                "QT_QPA_PLATFORM=wayland 需要 Wayland 合成器，"
                                "或取消该设置以使用 X11。\n");
    QTest::newRow("no DISPLAY, LC_ALL=C.UTF-8 before LANG=zh_CN.UTF-8")
        << QStringList{"LANG=zh_CN.UTF-8", "LC_ALL=C.UTF-8"}
        << cannot + QStringLiteral("DISPLAY is not set") + needsX;
}

// One line that says what is missing, and 1; not Qt's abort.
void CommandLineTest::noXServer()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, line);

    // With no arguments the program goes on to open its window, which must fail in this
    // environment.
    const Finished finished = run({}, withoutDisplay(environment));
    // 1 is kept apart from the 2 of a wrong option and from the -1 that run() leaves after a crash
    // or a timeout.
    QCOMPARE(finished.exitCode, 1);
    // The whole of standard error is compared, so anything Qt prints besides this line fails the
    // test.
    QCOMPARE(finished.err, line);
    QCOMPARE(finished.out, QString());
}

// The test itself runs without a GUI application object, so it needs no display of its own.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
