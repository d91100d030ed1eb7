// A long random session against the real window: typing, pasting (a megabyte
// now and then through the real clipboard and selection, control characters,
// lone surrogates, right-to-left marks, full-width digits), clicks on every
// calculate and reverse button, and tab switches. After each action it checks what must hold; it ends by clicking
// an exit control. Seeded and repeatable: TESSIVAR_SESSION_SEED and
// TESSIVAR_SESSION_ACTIONS change the run.
#include "fees/calculation.h"
#include "tests/support/exit_check.h"
#include "tests/support/resident_memory.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_page_descriptor.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QtTest>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <cstdio>
#include <memory>
#include <random>

using tessivar::MainWindow;

namespace {


bool isWrittenText(const QString &text)
{
    static const QRegularExpression number("^-?[0-9]+(\\.[0-9]+)?(e[+-][0-9]+)?$");
    static const QStringList others{"<200000", "<10000", "<1000", ">896000", "数值超出范围"};
    return others.contains(text) || (number.match(text).hasMatch() && text != "-0");
}

class Session
{
public:
    Session(MainWindow &window, quint64 seed)
        : m_window(window)
        , m_random(seed)
    {
        // Any code point may come, but from a fixed repertoire: each new
        // character can load a font and grow the glyph caches, which is not
        // what the memory check is after.
        for (int i = 0; i < 256; ++i)
            m_repertoire.append(char16_t(below(0x10000)));
    }

    // One random action, then the checks that must hold after it.
    void act()
    {
        const int roll = below(1000);
        if (roll < 2)
            pasteMegabyte();
        else if (roll < 300)
            typeShort();
        else if (roll < 550)
            pasteShort();
        else if (roll < 900)
            clickCalculation();
        else
            switchTab();
    }

    int clicks = 0;
    int megabytePastes = 0;
    int tabSwitches = 0;

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    const tessivar::CalculatorPageDescriptor *currentPage() const
    {
        const int tab = m_window.tabStrip()->currentIndex();
        const auto pages = tessivar::calculatorPages();
        return tab < int(pages.size()) ? &pages[std::size_t(tab)] : nullptr;
    }

    QLineEdit *field(const char *name) const
    {
        return m_window.findChild<QLineEdit *>(QLatin1String(name));
    }

    QLineEdit *randomField()
    {
        const auto *page = currentPage();
        if (!page)
            return nullptr;
        return field(below(2) ? page->amountField : page->feeField);
    }

    QString randomText(int length)
    {
        static const QList<char16_t> awkward{
            u'\t', u'\n', u'\r', u'\0', u'\x7f', u'\xD800', u'\xDFFF', u'\x200F', u'\x202E',
            u'\xFF10', u'\xFF15', u'\xFF19', u'\x4E07', u'\xFEFF', u'\xFFFF', u',', u'&', u'H',
            u'O', u'e', u'D', u'+', u'-', u'.', u' ',
        };
        QString text;
        for (int i = 0; i < length; ++i) {
            const int kind = below(10);
            if (kind < 5)
                text += QChar(char16_t(u'0' + below(10)));
            else if (kind < 8)
                text += QChar(awkward[below(int(awkward.size()))]);
            else
                text += QChar(m_repertoire[below(int(m_repertoire.size()))]);
        }
        return text;
    }

    void typeShort()
    {
        QLineEdit *target = randomField();
        if (!target)
            return switchTab();
        static const char keys[] = "0123456789.-+eEdD&hHoO ,abc";
        QString typed;
        for (int i = 1 + below(8); i > 0; --i)
            typed += QChar::fromLatin1(keys[below(int(sizeof keys) - 1)]);
        target->setFocus();
        QTest::keyClicks(target, typed);
    }

    void pasteShort()
    {
        if (QLineEdit *target = randomField())
            target->insert(randomText(1 + below(40)));
    }

    void pasteMegabyte()
    {
        QLineEdit *target = randomField();
        if (!target)
            return;
        QString text = QString::number(below(100000)) + randomText(64);
        text += QString((1 << 20) - text.size(), QChar(below(2) ? u'9' : u'万'));
        // As a person pastes: Ctrl+V or Shift+Insert from the clipboard, a
        // middle click from the selection; now and then set directly.
        QClipboard *clipboard = QGuiApplication::clipboard();
        target->setFocus();
        switch (below(4)) {
        case 0:
            clipboard->setText(text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case 1:
            clipboard->setText(text);
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case 2:
            if (clipboard->supportsSelection()) {
                clipboard->setText(text, QClipboard::Selection);
                QTest::mouseClick(target, Qt::MiddleButton);
                break;
            }
            [[fallthrough]];
        default:
            target->setText(text);
        }
        QVERIFY(target->text().contains(text));
        ++megabytePastes;
    }

    void clickCalculation()
    {
        const auto *page = currentPage();
        if (!page)
            return switchTab();
        QLineEdit *amount = field(page->amountField);
        QLineEdit *fee = field(page->feeField);
        const bool forward = below(2);
        // What the fee rules say the fields must show after this click.
        const fees::FieldTexts expected = fees::calculate(
            page->feeKind, forward ? fees::Direction::Forward : fees::Direction::Reverse,
            amount->text().toStdU16String(), fee->text().toStdU16String());
        auto *button = m_window.findChild<QPushButton *>(
            QLatin1String(forward ? page->calculateButton : page->reverseButton));
        QTest::mouseClick(button, Qt::LeftButton);
        ++clicks;
        QVERIFY(isWrittenText(amount->text()));
        QVERIFY(isWrittenText(fee->text()));
        QCOMPARE(amount->text(), QString::fromStdString(expected.amount));
        QCOMPARE(fee->text(), QString::fromStdString(expected.fee));
    }

    void switchTab()
    {
        QTabBar *tabs = m_window.tabStrip()->tabBar();
        const int from = tabs->currentIndex();
        const int to = below(tabs->count());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(to).center());
        QCOMPARE(tabs->currentIndex(), to);
        ++tabSwitches;
        if (to != from) {
            for (const QLineEdit *field : m_window.calculatorFields())
                QVERIFY(field->text().isEmpty());
        }
    }

    MainWindow &m_window;
    std::mt19937_64 m_random;
    QList<char16_t> m_repertoire;
};

} // namespace

class RandomSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longSession();
};

void RandomSessionTest::longSession()
{
    // Random code points reach faces without shaping tables; Qt says so for
    // each one, which is noise here.
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(QLatin1String("OpenType support missing")))
                previous(type, context, message);
        });

    const quint64 seed = qEnvironmentVariableIsSet("TESSIVAR_SESSION_SEED")
                             ? qEnvironmentVariable("TESSIVAR_SESSION_SEED").toULongLong()
                             : 20261213;
    const int actions = qEnvironmentVariableIsSet("TESSIVAR_SESSION_ACTIONS")
                            ? qEnvironmentVariableIntValue("TESSIVAR_SESSION_ACTIONS")
                            : 20000;
    const int warmUp = actions / 10;

    auto window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Session session(*window, seed);

    // Memory is compared with all fields emptied by a tab switch.
    const auto settledResidentKiB = [&window] {
        window->tabStrip()->setCurrentIndex((window->tabStrip()->currentIndex() + 1) % 6);
        return residentBytes() / 1024;
    };
    qint64 afterWarmUp = 0;
    qint64 highest = 0;
    for (int i = 0; i < actions; ++i) {
        session.act();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after action %1 of seed %2").arg(i).arg(seed)));
        if (i % 50 == 0)
            QCoreApplication::processEvents(); // let it paint now and then
        if (i == warmUp)
            afterWarmUp = settledResidentKiB();
        if (i > warmUp && i % 1000 == 0) {
            const qint64 now = settledResidentKiB();
            highest = std::max(highest, now);
            if (qEnvironmentVariableIsSet("TESSIVAR_SESSION_TRACE"))
                std::printf("action %d: resident %lld KiB\n", i, static_cast<long long>(now));
        }
    }
    const qint64 atEnd = settledResidentKiB();
    highest = std::max(highest, atEnd);
    std::printf("session: seed %llu, %d actions, %d clicks, %d tab switches, %d megabyte pastes;"
                " resident after warm-up %lld KiB, highest after %lld KiB, at end %lld KiB\n",
                static_cast<unsigned long long>(seed), actions, session.clicks,
                session.tabSwitches, session.megabytePastes, static_cast<long long>(afterWarmUp),
                static_cast<long long>(highest), static_cast<long long>(atEnd));
    // Flat: what a session holds after warm-up does not keep growing. Under
    // AddressSanitizer freed memory sits in its quarantine, so resident size
    // says nothing there; its leak checker watches instead.
#if !defined(__SANITIZE_ADDRESS__)
    constexpr qint64 allowedGrowthKiB = 16 * 1024;
    QVERIFY2(highest - afterWarmUp < allowedGrowthKiB, "memory grows as the session goes on");
#endif

    // The end: the credits page's exit label, and a clean stop of the event loop.
    window->tabStrip()->setCurrentIndex(MainWindow::CreditsTab);
    auto *exit = window->findChild<QLabel *>("Label23");
    QCOMPARE(exitCodeAfterClicking(exit), 0);
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(RandomSessionTest)
#include "tst_random_session.moc"
