// The committed artwork is what the program and the desktop expect: 16-colour
// icon and cursor files with a 32x32 and a 16x16 image, the cursor's hotspot
// where the program places it, and a colour JPEG picture of 319x365.
#include "exit_cursor_hotspot.h"

#include <QtTest>

#include <QFile>
#include <QImageReader>

namespace {

QByteArray readResource(const char *name)
{
    QFile file(QStringLiteral(RESOURCES_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 word(const QByteArray &bytes, int at)
{
    return quint16(uchar(bytes[at]) | (uchar(bytes[at + 1]) << 8));
}

} // namespace

class ArtworkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconFiles_data();
    void iconFiles();
    void creditsPicture();
};

void ArtworkTest::iconFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::newRow("window icon") << "tessivar.ico" << 1;
    QTest::newRow("exit cursor") << "exit-cursor.cur" << 2;
}

void ArtworkTest::iconFiles()
{
    QFETCH(QString, file);
    QFETCH(int, type);

    const QByteArray bytes = readResource(qPrintable(file));
    QVERIFY(bytes.size() > 6 + 2 * 16);
    QCOMPARE(word(bytes, 2), type);
    QCOMPARE(word(bytes, 4), 2); // two images
    for (int i = 0; i < 2; ++i) {
        const int entry = 6 + 16 * i;
        const int size = i == 0 ? 32 : 16;
        QCOMPARE(int(uchar(bytes[entry])), size);
        QCOMPARE(int(uchar(bytes[entry + 1])), size);
        QCOMPARE(int(uchar(bytes[entry + 2])), 16); // colours
        if (type == 2) {
            QCOMPARE(int(word(bytes, entry + 4)), artwork::exitCursorHotspotX * size / 32);
            QCOMPARE(int(word(bytes, entry + 6)), artwork::exitCursorHotspotY * size / 32);
        } else {
            QCOMPARE(word(bytes, entry + 6), 4); // bits per pixel
        }
        const quint32 offset = quint32(word(bytes, entry + 12)) | (quint32(word(bytes, entry + 14)) << 16);
        QCOMPARE(word(bytes, int(offset) + 14), 4); // the bitmap is 4 bits per pixel
    }
}

void ArtworkTest::creditsPicture()
{
    QImageReader reader(QStringLiteral(RESOURCES_DIR "/credits.jpg"));
    QCOMPARE(reader.format(), "jpeg");
    const QImage picture = reader.read();
    QVERIFY2(!picture.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(picture.size(), QSize(319, 365));
    QVERIFY(!picture.isGrayscale());
}

QTEST_GUILESS_MAIN(ArtworkTest)
#include "tst_artwork.moc"
