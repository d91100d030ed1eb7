// The committed artwork is what the program and the desktop expect: the
// window icon and the exit cursor at 16x16 and 32x32 in the 16 colours of the
// classic palette, drawn differently, smooth twice-density versions, the
// cursor's hotspot on its arrow in each image, and a colour JPEG picture of
// 319x365.
#include "resources/exit_cursor_hotspot.h"

#include <QtTest>

#include <QImageReader>
#include <QSet>

namespace {

// An unreadable file gives a warning with the reader's reason and a null image. Nothing fails
// here, so it is left to each caller's checks.
QImage readArtwork(const QString &name)
{
    QImageReader reader(QStringLiteral(RESOURCES_DIR "/") + name);
    const QImage image = reader.read();
    if (image.isNull())
        qWarning("%s: %s", qPrintable(name), qPrintable(reader.errorString()));
    return image;
}

// The 16 colours of the classic VGA palette.
const QSet<QRgb> sixteenColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot it is named after, which then runs once for each row.
class ArtworkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void images_data();
    void images();
    void cursorDiffersFromTheIcon_data();
    void cursorDiffersFromTheIcon();
    void cursorHotspotIsOnTheArrow_data();
    void cursorHotspotIsOnTheArrow();
    void creditsPicture();
};

void ArtworkTest::images_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("sixteenColoursOnly");

    QTest::newRow("window icon 16") << "tessivar-16.png" << 16 << true;
    QTest::newRow("window icon 32") << "tessivar-32.png" << 32 << true;
    QTest::newRow("window icon, twice the density") << "tessivar-64.png" << 64 << false;
    QTest::newRow("exit cursor 16") << "exit-cursor-16.png" << 16 << true;
    QTest::newRow("exit cursor 32") << "exit-cursor-32.png" << 32 << true;
    QTest::newRow("exit cursor, twice the density") << "exit-cursor-64.png" << 64 << false;
}

void ArtworkTest::images()
{
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(bool, sixteenColoursOnly);

    // A null image stays null through the conversion and has a size of 0x0, so an unreadable file
    // fails at the size comparison, before a pixel is looked at.
    const QImage image = readArtwork(file).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The colour stored under a fully transparent pixel is never seen, so it need not be
            // one of the sixteen.
            if (qAlpha(pixel) == 0)
                continue;
            ++opaque;
            if (sixteenColoursOnly) {
                // With the check above, this leaves a 16-colour image only two alphas, 0 and 255:
                // no blended edges.
                QVERIFY2(qAlpha(pixel) == 255, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
                // The set holds colours made by qRgb(), whose alpha is 255, so the pixel is
                // rebuilt the same way to compare equal.
                QVERIFY2(sixteenColours.contains(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))),
                         qPrintable(QStringLiteral("(%1,%2) #%3").arg(x).arg(y).arg(pixel, 8, 16)));
            }
        }
    }
    // At 16x16 a quarter is 64 pixels, so at least 65 must be drawn; at 32x32 it is 257. In the
    // smooth images a half-transparent pixel counts as well.
    QVERIFY(opaque > size * size / 4); // a drawing, not an empty square
}

void ArtworkTest::cursorDiffersFromTheIcon_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
}

void ArtworkTest::cursorDiffersFromTheIcon()
{
    QFETCH(int, size);
    const QImage cursor = readArtwork(QStringLiteral("exit-cursor-%1.png").arg(size));
    const QImage icon = readArtwork(QStringLiteral("tessivar-%1.png").arg(size));
    int differing = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            differing += cursor.pixel(x, y) != icon.pixel(x, y);
    }
    // More than half of the pixels must differ: at least 129 of 256 at 16x16, and 513 of 1024 at
    // 32x32. The comparison takes in alpha, so drawn against transparent is a difference too.
    QVERIFY2(differing > size * size / 2, qPrintable(QString::number(differing)));
}

void ArtworkTest::cursorHotspotIsOnTheArrow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QPoint>("hotspot");
    QTest::addColumn<int>("minimumAlpha");
    // The twice-density image has no hotspot of its own: the one for 32x32 is doubled, so that
    // (3,1) would be looked for at (6,2).
    const auto at = [](artwork::CursorHotspot spot, int scale) {
        return QPoint(spot.x * scale, spot.y * scale);
    };
    QTest::newRow("16") << "exit-cursor-16.png" << at(artwork::exitCursorHotspot16, 1) << 255;
    QTest::newRow("32") << "exit-cursor-32.png" << at(artwork::exitCursorHotspot32, 1) << 255;
    // Smooth: the tip itself is blended with what lies under the cursor.
    QTest::newRow("twice the density") << "exit-cursor-64.png" << at(artwork::exitCursorHotspot32, 2) << 1;
}

// The hotspot is the arrow's tip: opaque, and nothing of the drawing lies
// above or left of it.
void ArtworkTest::cursorHotspotIsOnTheArrow()
{
    QFETCH(QString, file);
    QFETCH(QPoint, hotspot);
    QFETCH(int, minimumAlpha);

    const QImage cursor = readArtwork(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(qAlpha(cursor.pixel(hotspot)) >= minimumAlpha);
    for (int y = 0; y < cursor.height(); ++y) {
        for (int x = 0; x < cursor.width(); ++x) {
            // Only fully opaque pixels are held to the bound; the blended edge of the smooth image
            // may reach past the tip.
            if (qAlpha(cursor.pixel(x, y)) == 255)
                QVERIFY2(x >= hotspot.x() && y >= hotspot.y(),
                         qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
    }
}

void ArtworkTest::creditsPicture()
{
    QImageReader reader(QStringLiteral(RESOURCES_DIR "/credits.jpg"));
    // Asked before the picture is read. The format is empty when the file can't be opened, so a
    // missing file fails here already.
    QCOMPARE(reader.format(), "jpeg");
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(picture.size(), QSize(319, 365));
    // One pixel that is not grey is enough to pass.
    QVERIFY(!picture.isGrayscale());
}

// Images are read and compared without a window, so a core application is enough and the test
// needs no display.
QTEST_GUILESS_MAIN(ArtworkTest)
#include "tst_artwork.moc"
