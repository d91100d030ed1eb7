// The real window on a real X server: no frame, the right size, centred on
// the screen, and kept out of the task bar. Run under Xvfb.
#include "ui/form/desktop_cursor_size.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <QtTest>

#include <QLabel>
#include <QScreen>

#include "tests/support/x11_properties.h"

#include <memory>

using namespace x11;

class WindowX11Test : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void realWindow();
    void windowNamesItsDesktopEntry();
    void exitCursorFollowsTheXResources_data();
    void exitCursorFollowsTheXResources();
};

void WindowX11Test::initTestCase()
{
    if (QGuiApplication::platformName() != "xcb" || !connection())
        QSKIP("needs an X server: run under xvfb-run");
}

void WindowX11Test::realWindow()
{
    const auto window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto id = xcb_window_t(window->winId());
    const QRect onScreen = geometry(id);
    QVERIFY(onScreen.isValid());
    QCOMPARE(onScreen.width(), 374);
    QCOMPARE(onScreen.height(), 252);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(onScreen.x(), screen.x() + (screen.width() - 374) / 2);
    QCOMPARE(onScreen.y(), screen.y() + (screen.height() - 252) / 2);

    // Motif hints: flags, functions, decorations, ...; decorations bit set, none asked for.
    const QList<quint32> motif = windowProperty(id, "_MOTIF_WM_HINTS");
    QVERIFY(motif.size() >= 3);
    QVERIFY(motif[0] & 2U);
    QCOMPARE(motif[2], 0U);

    const QList<quint32> states = windowProperty(id, "_NET_WM_STATE");
    QVERIFY(states.contains(atom("_NET_WM_STATE_SKIP_TASKBAR")));
    QVERIFY(states.contains(atom("_NET_WM_STATE_SKIP_PAGER")));
}

// WM_CLASS's class is the desktop entry's StartupWMClass, so that a desktop
// can match the running window to its launcher and icon.
void WindowX11Test::windowNamesItsDesktopEntry()
{
    const auto window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QList<QByteArray> names =
        textProperty(xcb_window_t(window->winId()), XCB_ATOM_WM_CLASS).split('\0');
    QVERIFY(names.size() >= 2); // instance, class

    QFile entry(QStringLiteral(DESKTOP_ENTRY));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QByteArray startupClass;
    for (const QByteArray &line : entry.readAll().split('\n')) {
        if (line.startsWith("StartupWMClass="))
            startupClass = line.mid(int(qstrlen("StartupWMClass=")));
    }
    QCOMPARE(names[1], startupClass);
    QCOMPARE(QGuiApplication::desktopFileName() + ".desktop",
             QFileInfo(entry.fileName()).fileName());
}

void WindowX11Test::exitCursorFollowsTheXResources_data()
{
    QTest::addColumn<QByteArray>("resources"); // as xrdb or a settings daemon writes them
    QTest::addColumn<int>("pointerSize");
    QTest::addColumn<int>("imageSize");
    QTest::newRow("none: a 48th of the screen's 1024 px height") << QByteArray() << 21 << 16;
    QTest::newRow("Xcursor.size 16") << QByteArray("Xcursor.size:\t16\n") << 16 << 16;
    QTest::newRow("Xcursor.size 24, as most desktops")
        << QByteArray("*background:\tgrey\nXft.dpi:\t96\nXcursor.theme:\tAdwaita\nXcursor.size:\t24\n")
        << 24 << 32;
    QTest::newRow("Xft.dpi 120") << QByteArray("Xft.dpi:\t120\n") << 26 << 32;
}

// Where the desktop names no XCURSOR_SIZE, the X server's resources give the
// pointer's size, and the exit label's cursor the image that fits it.
void WindowX11Test::exitCursorFollowsTheXResources()
{
    QFETCH(QByteArray, resources);
    QFETCH(int, pointerSize);
    QFETCH(int, imageSize);

    const QByteArray keptSize = qgetenv("XCURSOR_SIZE");
    qunsetenv("XCURSOR_SIZE");
    xcb_connection_t *c = connection();
    const auto setResources = [c](const QByteArray &text) {
        if (text.isEmpty())
            xcb_delete_property(c, rootWindow(), XCB_ATOM_RESOURCE_MANAGER);
        else
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, rootWindow(), XCB_ATOM_RESOURCE_MANAGER,
                                XCB_ATOM_STRING, 8, uint32_t(text.size()), text.constData());
    };
    const auto restore = qScopeGuard([&] {
        setResources({});
        xcb_flush(c);
        if (!keptSize.isNull())
            qputenv("XCURSOR_SIZE", keptSize);
    });
    setResources(resources);

    const QScreen &screen = *QGuiApplication::primaryScreen();
    QCOMPARE(screen.devicePixelRatio(), 1.0);
    QCOMPARE(tessivar::desktopCursorSize(screen), pointerSize);
    const auto window = tessivar::showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto *exit = window->findChild<QLabel *>(QStringLiteral("Label23"));
    QVERIFY(exit);
    QCOMPARE(exit->cursor().pixmap().size(), QSize(imageSize, imageSize));
    QCOMPARE(screen.devicePixelRatio(), 1.0);
}

QTEST_MAIN(WindowX11Test)
#include "tst_window_x11.moc"
