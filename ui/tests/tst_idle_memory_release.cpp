// A long field text's layout (tens of megabytes) survives the click that
// replaces the text inside the heap, and goes back to the system once the
// fields have been quiet.
#include "calculator_page_descriptor.h"
#include "main_window.h"
#include "startup.h"
#include "tab_strip.h"

#include <QtTest>

#include <QAbstractButton>
#include <QLineEdit>

#include <unistd.h>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

[[maybe_unused]] qint64 residentBytes() // unused where the test is skipped
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

class IdleMemoryReleaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longTextLayoutIsReleasedAfterTheClickNotInIt();
};

void IdleMemoryReleaseTest::longTextLayoutIsReleasedAfterTheClickNotInIt()
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("the policy is glibc's heap; sanitizers bring their own allocator");
#else
    const auto window = tessivar::showMainWindow();
    const tessivar::CalculatorPageDescriptor &page =
        tessivar::calculatorPages()[tessivar::MainWindow::PropertyTab];
    window->tabStrip()->setCurrentIndex(tessivar::MainWindow::PropertyTab);
    auto *amount = window->findChild<QLineEdit *>(QLatin1String(page.amountField));
    auto *calculate = window->findChild<QAbstractButton *>(QLatin1String(page.calculateButton));
    QVERIFY(amount && calculate);

    amount->setText(QString(1024 * 1024, QChar(u'7')));
    const qint64 withLongText = residentBytes();
    QVERIFY(withLongText > 0);

    calculate->click();
    QCOMPARE(amount->text(), "数值超出范围");
    // The click replaced the text; its layout went back to the heap, not to
    // the system, so nearly all of it is still resident.
    QVERIFY2(residentBytes() > withLongText - 4 * mebibyte,
             qPrintable(QString::number((withLongText - residentBytes()) / mebibyte)));

    QTRY_VERIFY_WITH_TIMEOUT(residentBytes() < withLongText - 24 * mebibyte,
                             5 * tessivar::IdleMemoryRelease::quietPeriod.count());
#endif
}

QTEST_MAIN(IdleMemoryReleaseTest)
#include "tst_idle_memory_release.moc"
