// Checks the pictures compiled into the core library: every cover the built-in stories and creatives
// name, the fallback cover, the splash picture and every language's flag.
#include "core/data/ad_creatives.h"
#include "core/data/demo_articles.h"
#include "core/models/app_language.h"

#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QSet>
#include <QTest>

using namespace quorvane;

namespace {

const QSize kCoverSize(1600, 1000);
const QSize kFlagSize(240, 160);

// Covers named by the data, plus the two every build needs whatever the data says.
QStringList coverNames() {
    QStringList names{QStringLiteral("default-cover.png"), QStringLiteral("mountains.jpg")};
    for (const NewsArticle &story : demoArticles()) {
        names << story.imageAsset();
    }
    for (const AdCreative &creative : adCreatives()) {
        names << creative.imageAsset;
    }
    names.removeDuplicates();
    return names;
}

QByteArray expectedFormat(const QString &name) {
    return name.endsWith(QStringLiteral(".png")) ? QByteArrayLiteral("png") : QByteArrayLiteral("jpeg");
}

// Decodes a packaged picture, checking that its bytes are in the format its name promises.
QImage decode(const QString &path, const QByteArray &format) {
    QImageReader reader(path);
    if (reader.format() != format) {
        qWarning("%s is stored as \"%s\", not %s", qPrintable(path), reader.format().constData(), format.constData());
        return {};
    }
    return reader.read();
}

QByteArray pixelDigest(const QImage &image) {
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    return QCryptographicHash::hash(QByteArrayView(pixels.constBits(), pixels.sizeInBytes()), QCryptographicHash::Sha1);
}

} // namespace

class PackagedPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void coversDecodeAtTheirSize_data() {
        QTest::addColumn<QString>("name");
        for (const QString &name : coverNames()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void coversDecodeAtTheirSize() {
        QFETCH(QString, name);
        const QImage image = decode(QStringLiteral(":/images/") + name, expectedFormat(name));
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), kCoverSize);

        // A drawing that failed to render comes out as one flat colour: a real cover has gradients and
        // shapes, so even a small copy of it holds many colours.
        const QImage small = image.scaled(160, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                colours.insert(small.pixel(x, y));
            }
        }
        QVERIFY2(colours.size() > 500, qPrintable(name + QStringLiteral(": only %1 colours").arg(colours.size())));
    }

    void everyCoverIsItsOwnPicture() {
        QMap<QByteArray, QString> seen;
        for (const QString &name : coverNames()) {
            const QImage image = decode(QStringLiteral(":/images/") + name, expectedFormat(name));
            QVERIFY2(!image.isNull(), qPrintable(name));
            const QByteArray digest = pixelDigest(image);
            QVERIFY2(!seen.contains(digest), qPrintable(name + QStringLiteral(" is the same picture as ") + seen.value(digest)));
            seen.insert(digest, name);
        }
    }

    void everyLanguageHasItsFlag_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("flag");
        for (AppLanguage language : AppLanguage::values()) {
            QTest::newRow(qPrintable(language.code())) << language.code() << language.flag();
        }
    }

    void everyLanguageHasItsFlag() {
        QFETCH(QString, flag);
        const QImage image = decode(QStringLiteral(":/flags/") + flag + QStringLiteral(".png"), "png");
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), kFlagSize);
    }

    void flagsAreDistinct() {
        QStringList codes;
        for (AppLanguage language : AppLanguage::values()) {
            codes << language.flag();
        }
        codes.removeDuplicates(); // Uyghur shares the Chinese flag
        QCOMPARE(codes.size(), 10);
        QMap<QByteArray, QString> seen;
        for (const QString &code : codes) {
            const QImage image(QStringLiteral(":/flags/") + code + QStringLiteral(".png"));
            QVERIFY2(!image.isNull(), qPrintable(code));
            const QByteArray digest = pixelDigest(image);
            QVERIFY2(!seen.contains(digest), qPrintable(code + QStringLiteral(" is the same picture as ") + seen.value(digest)));
            seen.insert(digest, code);
        }
    }
};

QTEST_MAIN(PackagedPicturesTest)
#include "packaged_pictures_test.moc"
