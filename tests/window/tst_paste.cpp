// Pasting into a calculator field through the real X11 clipboard, as a user
// does, with the text offered by another program: a big paste leaves no
// memory behind once the fields are emptied, and an ordinary paste can still
// be undone. The other program is this one, started again as
//   tst_paste --offer CHARACTERS
// which offers that many digits as the clipboard and the selection. A copied
// calculation is read back the other way, by xclip.
#include "tests/support/resident_memory.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_page.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QtTest>

#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <sys/resource.h>

#include <cstring>
#include <memory>

using tessivar::MainWindow;

namespace {

int offerClipboard(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString text(QString::fromLatin1(argv[2]).toInt(), QChar(u'7'));
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
    std::printf("offered\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

class PasteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void bigPastesLeaveNothingBehind_data();
    void bigPastesLeaveNothingBehind();
    void ordinaryPasteCanBeUndone();
    void idleWithALongTextInTheFocusedField_data();
    void idleWithALongTextInTheFocusedField();
    void copiedCalculationReachesOtherPrograms();

private:
    void offer(int characters);

    std::unique_ptr<MainWindow> m_window;
    QProcess m_owner;
};

void PasteTest::init()
{
    QCOMPARE(QGuiApplication::platformName(), "xcb");
    m_window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->tabStrip()->setCurrentIndex(MainWindow::PropertyTab);
}

void PasteTest::cleanup()
{
    m_owner.kill();
    m_owner.waitForFinished();
    m_window.reset();
}

void PasteTest::offer(int characters)
{
    m_owner.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--offer"), QString::number(characters)});
    QVERIFY(m_owner.waitForReadyRead(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text().size() == characters, 10000);
}

void PasteTest::bigPastesLeaveNothingBehind_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("mebibytes");
    for (const int size : {1, 4, 16}) {
        QTest::addRow("Ctrl+V, %d MiB", size) << "Ctrl+V" << size;
        QTest::addRow("Shift+Insert, %d MiB", size) << "Shift+Insert" << size;
        QTest::addRow("middle click, %d MiB", size) << "middle click" << size;
    }
}

// Paste, calculate, switch tabs: the process is back to within 8 MiB of
// where it was before the text arrived.
void PasteTest::bigPastesLeaveNothingBehind()
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("resident memory follows glibc's heap; sanitizers bring their own allocator");
#else
    QFETCH(QString, how);
    QFETCH(int, mebibytes);
    const int characters = mebibytes * 1024 * 1024;
    offer(characters);
    const tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::PropertyTab);
    QLineEdit *field = page->amountField();
    field->setFocus(Qt::OtherFocusReason);
    const qint64 before = residentBytes();

    if (how == "Ctrl+V")
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    else if (how == "Shift+Insert")
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    else
        QTest::mouseClick(field, Qt::MiddleButton);
    QCOMPARE(field->text().size(), characters);
    const qint64 withText = residentBytes();

    QTest::mouseClick(qobject_cast<QPushButton *>(
                          page->control(tessivar::PageControl::CalculateButton)),
                      Qt::LeftButton);
    m_window->tabStrip()->setCurrentIndex(MainWindow::EnforcementTab);
    QVERIFY(field->text().isEmpty());
    const qint64 after = residentBytes();
    std::printf("%s: +%lld MiB with the text, %+lld MiB once the fields are emptied\n",
                QTest::currentDataTag(), (withText - before) / mebibyte,
                (after - before) / mebibyte);
    QVERIFY2(after - before < 8 * mebibyte, "memory kept after the fields were emptied");
#endif
}

void PasteTest::ordinaryPasteCanBeUndone()
{
    offer(6);
    QLineEdit *field = m_window->calculatorPage(MainWindow::PropertyTab)->amountField();
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, "12");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), "12777777");
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), "12");
}

namespace {

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

void PasteTest::idleWithALongTextInTheFocusedField_data()
{
    QTest::addColumn<int>("mebibytes");
    QTest::newRow("4 MiB") << 4;
    QTest::newRow("16 MiB") << 16;
}

// Left alone with a long text in the focused field, the program does no
// work: a blinking cursor would repaint the field, and each repaint shapes
// the whole text again, which kept the processor busy before. Figures
// printed; the bound is loose enough for a loaded machine.
void PasteTest::idleWithALongTextInTheFocusedField()
{
    QFETCH(int, mebibytes);
    offer(mebibytes * 1024 * 1024);
    QLineEdit *field = m_window->calculatorPage(MainWindow::PropertyTab)->amountField();
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(1000); // the paste's own repaint
    const double start = processorSeconds();
    constexpr int seconds = 5;
    QTest::qWait(seconds * 1000);
    const double share = (processorSeconds() - start) / seconds;
    std::printf("%s in the focused field: %.1f %% of a core while idle\n", QTest::currentDataTag(),
                100 * share);
    QVERIFY2(share < 0.25, "busy while idle");
}

// Ctrl+Shift+C in the fee field after 计算: another program reads the
// calculation from the clipboard, Chinese text and all.
void PasteTest::copiedCalculationReachesOtherPrograms()
{
    tessivar::CalculatorPage *page = m_window->calculatorPage(MainWindow::PropertyTab);
    page->amountField()->setText(QStringLiteral("150000"));
    QTest::mouseClick(qobject_cast<QPushButton *>(
                          page->control(tessivar::PageControl::CalculateButton)),
                      Qt::LeftButton);
    QLineEdit *fee = page->feeField();
    fee->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(fee, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    // Read while this program's event loop runs: it answers xclip's request.
    QProcess reader;
    reader.start(QStringLiteral("xclip"),
                 {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    QVERIFY2(reader.waitForStarted(), "xclip (Debian package) missing");
    QTRY_COMPARE_WITH_TIMEOUT(reader.state(), QProcess::NotRunning, 10000);
    QCOMPARE(reader.exitCode(), 0);
    const QString read = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QString &part : {QStringLiteral("财产案件"), QStringLiteral("诉讼标的：150000"),
                                QStringLiteral("案件受理费：3300"),
                                QStringLiteral("不超过1万元 50元"),
                                QStringLiteral("1万至10万元部分 90000×2.5% = 2250元"),
                                QStringLiteral("10万至15万元部分 50000×2% = 1000元"),
                                QStringLiteral("仅供参考")})
        QVERIFY2(read.contains(part), qPrintable(part + " not in:\n" + read));
}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--offer") == 0)
        return offerClipboard(argc, argv);
    QApplication app(argc, argv);
    PasteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paste.moc"
