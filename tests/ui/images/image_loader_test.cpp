#include "core/theme/app_colors.h"
#include "platform/qt_http_transport.h"
#include "ui/images/decode_queue.h"
#include "ui/images/byte_bounded_cache.h"
#include "ui/images/decode_size.h"
#include "ui/images/image_loader.h"
#include "ui/images/news_image.h"
#include "ui/images/news_picture.h"
#include "ui/ui_context.h"

#include "fake_back_end.h"
#include "run_task.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace quorvane;
using namespace quorvane::ui;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::runTask;

namespace {

QImage solid(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QByteArray encoded(const QImage &image, const char *format = "PNG",
                   QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(turn);
    writer.write(image);
    return bytes;
}

// A valid PNG whose header claims `width` × `height`: decoders read the size before any pixel.
QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray png = encoded(solid(QSize(1, 1), Qt::red));
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    return png;
}

// Counts the requests a loader makes, passing them on to the real transport.
class CountingTransport final : public platform::HttpTransport {
public:
    explicit CountingTransport(int *count) : _count(count) {}
    QCoro::Task<platform::HttpResponse> send(platform::HttpRequest request) override {
        ++*_count;
        return _inner.send(std::move(request));
    }

private:
    int *_count;
    platform::QtHttpTransport _inner;
};

} // namespace

class ImageLoaderTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakeBackEnd> _backEnd;
    std::unique_ptr<QTemporaryDir> _assets;
    int _requests = 0;

    ImageLoader loader(qsizetype cacheBytes = 64 * 1024 * 1024) {
        ImageLoader::Options options;
        options.assetRoot = _assets->path() + QLatin1Char('/');
        options.cacheBytes = cacheBytes;
        options.maxPixels = 10'000'000;
        return ImageLoader(std::make_unique<CountingTransport>(&_requests), options);
    }

    QString address(const QString &path) const { return _backEnd->baseAddress() + path; }

    void addAsset(const QString &name, const QImage &image) { QVERIFY(image.save(_assets->filePath(name))); }

private slots:
    void init() {
        _backEnd = std::make_unique<FakeBackEnd>();
        _assets = std::make_unique<QTemporaryDir>();
        _requests = 0;
        _backEnd->on("GET", "/ok.png", FakeBackEnd::rawReply(encoded(solid(QSize(40, 20), Qt::green)), 200, "image/png"));
        _backEnd->on("GET", "/ok.jpg", FakeBackEnd::rawReply(encoded(solid(QSize(2000, 1000), Qt::green), "JPG"), 200, "image/jpeg"));
        _backEnd->on("GET", "/missing.png", FakeBackEnd::rawReply("not found", 404, "text/plain"));
        _backEnd->on("GET", "/garbage.png", FakeBackEnd::rawReply("<html>oops</html>", 200, "image/png"));
        _backEnd->on("GET", "/bomb.png", FakeBackEnd::rawReply(pngClaiming(60000, 60000), 200, "image/png"));
        FakeBackEnd::Reply closed;
        closed.mode = FakeBackEnd::Mode::CloseEarly;
        _backEnd->on("GET", "/closed.png", closed);
        FakeBackEnd::Reply endless = FakeBackEnd::rawReply(encoded(solid(QSize(40, 20), Qt::green)), 200, "image/png");
        endless.mode = FakeBackEnd::Mode::Endless;
        _backEnd->on("GET", "/endless.png", endless);
        FakeBackEnd::Reply huge = FakeBackEnd::rawReply(encoded(solid(QSize(40, 20), Qt::green)), 200, "image/png");
        huge.announcedLength = 50 * 1024 * 1024; // said up front; nothing of it needs to be read
        huge.mode = FakeBackEnd::Mode::Trickle;
        huge.delay = std::chrono::milliseconds(1000);
        _backEnd->on("GET", "/huge.png", huge);
    }

    void cleanup() {
        _backEnd.reset();
        _assets.reset();
    }

    void cacheDropsLeastRecentlyUsedByBytes() {
        const QImage picture = solid(QSize(10, 10), Qt::red); // 400 bytes
        ImageCache cache(1000);
        cache.insert(QStringLiteral("a"), picture);
        cache.insert(QStringLiteral("b"), picture);
        QCOMPARE(cache.bytes(), 800);
        QVERIFY(cache.find(QStringLiteral("a"))); // a is now the most recent
        cache.insert(QStringLiteral("c"), picture);
        QVERIFY(cache.contains(QStringLiteral("a")));
        QVERIFY(!cache.contains(QStringLiteral("b")));
        QVERIFY(cache.contains(QStringLiteral("c")));
        QCOMPARE(cache.bytes(), 800);

        // Replacing a key counts its new size only; a picture larger than the cache is not kept.
        cache.insert(QStringLiteral("a"), solid(QSize(5, 10), Qt::red));
        QCOMPARE(cache.bytes(), 600);
        cache.insert(QStringLiteral("huge"), solid(QSize(100, 100), Qt::red));
        QVERIFY(!cache.contains(QStringLiteral("huge")));
        QCOMPARE(cache.count(), 2);
    }

    void decodeBoxesRoundUp_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("box");
        QTest::newRow("nothing asked") << QSize(0, 0) << QSize(0, 0);
        QTest::newRow("tiny") << QSize(1, 1) << QSize(64, 64);
        QTest::newRow("on a step") << QSize(384, 256) << QSize(384, 256);
        QTest::newRow("just past a step") << QSize(385, 257) << QSize(448, 320);
        QTest::newRow("a card") << QSize(300, 170) << QSize(320, 192);
        QTest::newRow("width only") << QSize(1000, 0) << QSize(1024, 0);
        QTest::newRow("wider than the limit") << QSize(2000, 1100) << QSize(1600, 1280);
    }

    void decodeBoxesRoundUp() {
        QFETCH(QSize, pixels);
        QFETCH(QSize, box);
        QCOMPARE(decodeBox(pixels, 1600), box);
        // Nearby sizes share the box.
        if (!box.isEmpty()) {
            QCOMPARE(decodeBox(box, 1600), box);
        }
    }

    void decodingLimits_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<QSize>("expected"); // empty: refused
        const QByteArray wide = encoded(solid(QSize(1600, 800), Qt::blue));
        QTest::newRow("as is") << encoded(solid(QSize(300, 200), Qt::blue)) << QSize() << 0 << QSize(300, 200);
        QTest::newRow("covers the box's width") << wide << QSize(400, 100) << 0 << QSize(400, 200);
        QTest::newRow("covers the box's height") << wide << QSize(100, 300) << 0 << QSize(600, 300);
        QTest::newRow("width only") << wide << QSize(200, 0) << 0 << QSize(200, 100);
        QTest::newRow("no wider than the limit") << wide << QSize() << 1200 << QSize(1200, 600);
        QTest::newRow("the limit over the box") << wide << QSize(1500, 800) << 1200 << QSize(1200, 600);
        QTest::newRow("never scaled up") << encoded(solid(QSize(600, 400), Qt::blue)) << QSize(1200, 800) << 0
                                         << QSize(600, 400);
        QTest::newRow("jpeg scaled while decoded") << encoded(solid(QSize(2000, 1000), Qt::blue), "JPG")
                                                   << QSize(300, 0) << 1600 << QSize(300, 150);
        // Stored on its side: the box is for the picture as shown, upright.
        QTest::newRow("turned by its orientation")
            << encoded(solid(QSize(800, 400), Qt::blue), "JPG", QImageIOHandler::TransformationRotate90) << QSize(100, 0)
            << 0 << QSize(100, 200);
        QTest::newRow("header claims too many pixels") << pngClaiming(60000, 60000) << QSize(64, 64) << 0 << QSize();
        QTest::newRow("not a picture") << QByteArray("GIF89a but not really") << QSize() << 0 << QSize();
        QTest::newRow("nothing") << QByteArray() << QSize() << 0 << QSize();
    }

    void decodingLimits() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, box);
        QFETCH(int, maxWidth);
        QFETCH(QSize, expected);
        const QImage image = decodeImage({bytes, {}, box.isValid() ? box : QSize(0, 0), maxWidth, 10'000'000});
        QCOMPARE(image.isNull(), expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(image.size(), expected);
        }
    }

    // A picture cut for a box it covers shows, in every box rounding to the same decode box, exactly the
    // part the whole picture would show there.
    void coverCropShowsWhatTheWholePictureShows() {
        int cut = 0;
        for (const QSize natural : {QSize(1600, 1000), QSize(1000, 1600), QSize(2000, 1000), QSize(120, 50)}) {
            for (int width = 40; width <= 1700; width += 37) {
                for (int height = 40; height <= 1700; height += 41) {
                    const QSize box(width, height);
                    const QSize bucket = decodeBox(box, 1600);
                    const QSize decoded = decodedSize(natural, bucket, 1600);
                    const QRect crop = coverCrop(decoded, bucket);
                    QVERIFY(QRect(QPoint(0, 0), decoded).contains(crop));
                    cut += crop.size() != decoded ? 1 : 0;
                    const QRectF boxRect(QPointF(0, 0), QSizeF(box));
                    const QRectF whole = fitImage(QSizeF(decoded), boxRect, ImageFit::Cover).source;
                    const QRectF fromCrop =
                        fitImage(QSizeF(crop.size()), boxRect, ImageFit::Cover).source.translated(crop.topLeft());
                    const auto near = [](qreal a, qreal b) { return std::abs(a - b) < 1e-6; };
                    QVERIFY2(near(whole.left(), fromCrop.left()) && near(whole.top(), fromCrop.top()) &&
                                 near(whole.width(), fromCrop.width()) && near(whole.height(), fromCrop.height()),
                             qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(natural.width()).arg(natural.height())
                                            .arg(width).arg(height)));
                }
            }
        }
        QVERIFY(cut > 1000); // most boxes keep only a part
        // The onboarding hero: a landscape picture behind a tall panel keeps its middle.
        QCOMPARE(coverCrop(QSize(1434, 896), QSize(768, 896)).size(), QSize(896, 896));
        // Nothing to cut: a box with an empty side, or a width held at the decode limit (no rounded length).
        QCOMPARE(coverCrop(QSize(1434, 896), QSize(0, 896)), QRect(0, 0, 1434, 896));
        QCOMPARE(coverCrop(QSize(1600, 1000), QSize(1600, 1280)), QRect(0, 0, 1600, 1000));
    }

    // The cut is made while decoding, centred on the picture as shown, also for one stored on its side.
    void decodingCutsToTheCoveredPart_data() {
        QTest::addColumn<QImageIOHandler::Transformations>("turn");
        QTest::newRow("upright") << QImageIOHandler::Transformations(QImageIOHandler::TransformationNone);
        QTest::newRow("on its side") << QImageIOHandler::Transformations(QImageIOHandler::TransformationRotate90);
    }

    void decodingCutsToTheCoveredPart() {
        QFETCH(QImageIOHandler::Transformations, turn);
        // Red on the left half, blue on the right, as shown.
        QImage shown = solid(QSize(1600, 1000), Qt::red);
        QPainter(&shown).fillRect(800, 0, 800, 1000, Qt::blue);
        const QImage stored = turn == QImageIOHandler::TransformationNone ? shown : shown.transformed(QTransform().rotate(-90));
        const QSize box(768, 896);
        const QImage image = decodeImage({encoded(stored, "JPG", turn), {}, box, 1600, 0, true});
        const QRect crop = coverCrop(decodedSize(QSize(1600, 1000), box, 1600), box);
        QCOMPARE(image.size(), crop.size());
        const int middle = image.width() / 2;
        QVERIFY(qRed(image.pixel(middle - 8, image.height() / 2)) > 200);
        QVERIFY(qBlue(image.pixel(middle + 8, image.height() / 2)) > 200);
    }

    void fetches_data() {
        QTest::addColumn<QString>("url"); // a path on the fake back end, or a whole address
        QTest::addColumn<QSize>("box");      // asked for
        QTest::addColumn<QSize>("expected"); // empty: no picture
        QTest::addColumn<int>("requests");
        // The 40 × 20 PNG is never scaled up; covering a box of 320 × 224 it shows its middle 36 columns.
        QTest::newRow("png") << "/ok.png" << QSize(300, 200) << QSize(36, 20) << 1;
        // The 2000 × 1000 JPEG: decoded for the box rounded up, not at its full size.
        QTest::newRow("jpeg for a card") << "/ok.jpg" << QSize(300, 0) << QSize(320, 160) << 1;
        // Covering 320 × 320 (or any box rounding to it) shows no more than the middle 400 pixels.
        QTest::newRow("jpeg covering a square") << "/ok.jpg" << QSize(300, 300) << QSize(400, 320) << 1;
        QTest::newRow("jpeg at the loader's limit") << "/ok.jpg" << QSize(0, 0) << QSize(1600, 800) << 1;
        QTest::newRow("jpeg wider than the limit") << "/ok.jpg" << QSize(3000, 0) << QSize(1600, 800) << 1;
        QTest::newRow("404") << "/missing.png" << QSize() << QSize() << 1;
        QTest::newRow("not a picture") << "/garbage.png" << QSize() << QSize() << 1;
        QTest::newRow("too many pixels") << "/bomb.png" << QSize() << QSize() << 1;
        QTest::newRow("connection closed") << "/closed.png" << QSize() << QSize() << 1;
        QTest::newRow("endless body") << "/endless.png" << QSize() << QSize() << 1;
        QTest::newRow("announced over the limit") << "/huge.png" << QSize() << QSize() << 1;
        QTest::newRow("ftp") << "ftp://example.com/a.png" << QSize() << QSize() << 0;
        QTest::newRow("relative") << "images/a.png" << QSize() << QSize() << 0;
        QTest::newRow("no host") << "http:///a.png" << QSize() << QSize() << 0;
        QTest::newRow("file") << "file:///etc/hostname" << QSize() << QSize() << 0;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << QSize() << QSize() << 0;
    }

    void fetches() {
        QFETCH(QString, url);
        QFETCH(QSize, box);
        QFETCH(QSize, expected);
        QFETCH(int, requests);
        const QUrl address(url.startsWith(QLatin1Char('/')) ? this->address(url) : url);
        const QImage image = runTask(loader().fetch(address, box.isValid() ? box : QSize(0, 0)));
        QCOMPARE(image.isNull(), expected.isEmpty());
        if (!expected.isEmpty()) {
            QCOMPARE(image.size(), expected);
        }
        QCOMPARE(_requests, requests);
    }

    void cachedAndSharedFetches() {
        ImageLoader images = loader();
        const QUrl url(address(QStringLiteral("/ok.png")));
        const QSize box(160, 90);
        QVERIFY(!images.cachedFetch(url, box));
        // Two loads at once share one request.
        auto first = images.fetch(url, box);
        auto second = images.fetch(url, box);
        QCOMPARE(runTask(std::move(first)).size(), QSize(40, 20));
        QCOMPARE(runTask(std::move(second)).size(), QSize(40, 20));
        QCOMPARE(_requests, 1);
        // Later ones come from the cache, also through a copy of the loader, and so do nearby sizes.
        const ImageLoader copy = images;
        QVERIFY(copy.cachedFetch(url, box));
        QVERIFY(copy.cachedFetch(url, QSize(150, 92)));
        QCOMPARE(runTask(copy.fetch(url, box)).size(), QSize(40, 20));
        QCOMPARE(_requests, 1);
        // A failed address is remembered, whatever the size: it is not asked for again until the cache
        // is cleared.
        const QUrl missing(address(QStringLiteral("/missing.png")));
        runTask(images.fetch(missing, box));
        QVERIFY(copy.hasFailed(missing));
        runTask(images.fetch(missing, QSize(800, 600)));
        QCOMPARE(_requests, 2);
        images.clearCache();
        QVERIFY(!images.hasFailed(missing));
        runTask(images.fetch(missing, box));
        QCOMPARE(_requests, 3);
    }

    // An address with escapes keeps its own cache entry: its "%2F" is no placeholder of the cache's key
    // (which once made it the entry of "…64F" for a 64-pixel box).
    void escapedAddressesKeepTheirOwnEntry() {
        const ImageLoader images = loader();
        const QUrl escaped(address(QStringLiteral("/ok.png?from=%2F")));
        QVERIFY(!runTask(images.fetch(escaped, QSize(64, 64))).isNull());
        QVERIFY(images.cachedFetch(escaped, QSize(64, 64)));
        QVERIFY(!images.cachedFetch(QUrl(address(QStringLiteral("/ok.png?from=64F"))), QSize(64, 64)));
    }

    // The same picture at other sizes is decoded again from the bytes kept, not asked for again; loads
    // at different sizes running at once share the request.
    void otherSizesDecodeAgainWithoutARequest() {
        ImageLoader images = loader();
        const QUrl url(address(QStringLiteral("/ok.jpg"))); // 2000 × 1000
        auto small = images.fetch(url, QSize(300, 0));
        auto large = images.fetch(url, QSize(1000, 0));
        QCOMPARE(runTask(std::move(small)).width(), 320);
        QCOMPARE(runTask(std::move(large)).width(), 1024);
        QCOMPARE(_requests, 1);
        QCOMPARE(runTask(images.fetch(url, QSize(600, 0))).width(), 640);
        QCOMPARE(_requests, 1);
        // A picture to be shown whole is not cut, and is kept apart from the cut one.
        QCOMPARE(runTask(images.fetch(url, QSize(300, 300))).size(), QSize(400, 320));
        QCOMPARE(runTask(images.fetch(url, QSize(300, 300), ImageFit::Contain)).size(), QSize(640, 320));
        QVERIFY(images.cachedFetch(url, QSize(300, 300)));
        QCOMPARE(_requests, 1);
        QVERIFY(images.cachedFetch(url, QSize(300, 0)));
        QVERIFY(images.encodedCache().bytes() > 0);
        // Once the bytes are gone too, another size asks again.
        images.clearCache();
        QCOMPARE(runTask(images.fetch(url, QSize(200, 0))).width(), 224);
        QCOMPARE(_requests, 2);
    }

    // The caches hold what their capacities allow: a loader whose encoded cache is too small to keep
    // the bytes asks the network for each new size.
    void encodedBytesAreBounded() {
        ImageLoader::Options options;
        options.assetRoot = _assets->path() + QLatin1Char('/');
        options.encodedCacheBytes = 16; // smaller than any picture
        const ImageLoader images(std::make_unique<CountingTransport>(&_requests), options);
        const QUrl url(address(QStringLiteral("/ok.jpg")));
        QCOMPARE(runTask(images.fetch(url, QSize(300, 0))).width(), 320);
        QCOMPARE(runTask(images.fetch(url, QSize(1000, 0))).width(), 1024);
        QCOMPARE(_requests, 2);
        QCOMPARE(images.encodedCache().bytes(), 0);
    }

    // The fallback order of story pictures.
    void newsPictureFallbacks_data() {
        QTest::addColumn<QString>("imageUrl");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QStringList>("packaged"); // pictures in the package
        QTest::addColumn<int>("source");
        QTest::addColumn<QColor>("color");        // of the picture shown
        const int network = int(NewsPicture::Source::Network);
        const int packaged = int(NewsPicture::Source::Asset);
        const int placeholder = int(NewsPicture::Source::Placeholder);
        const QStringList both{QStringLiteral("story.png"), QStringLiteral("default-cover.png")};
        QTest::newRow("network picture") << "/ok.png" << "story.png" << both << network << QColor(Qt::green);
        QTest::newRow("failed, story's picture") << "/missing.png" << "story.png" << both << packaged << QColor(Qt::blue);
        QTest::newRow("failed, no asset: default cover") << "/missing.png" << "" << both << packaged << QColor(Qt::yellow);
        QTest::newRow("closed early, default cover") << "/closed.png" << "" << both << packaged << QColor(Qt::yellow);
        QTest::newRow("failed, asset missing from the package") << "/garbage.png" << "gone.png" << both << placeholder << QColor();
        QTest::newRow("failed, no default cover") << "/missing.png" << "" << QStringList() << placeholder << QColor();
        QTest::newRow("not fetchable, story's picture") << "ftp://example.com/x.png" << "story.png" << both << packaged << QColor(Qt::blue);
        QTest::newRow("no address: story's picture") << "" << "story.png" << both << packaged << QColor(Qt::blue);
        QTest::newRow("no address, no asset: placeholder") << "" << "" << both << placeholder << QColor();
        QTest::newRow("unsafe asset name") << "" << "../story.png" << both << placeholder << QColor();
    }

    void newsPictureFallbacks() {
        QFETCH(QString, imageUrl);
        QFETCH(QString, asset);
        QFETCH(QStringList, packaged);
        QFETCH(int, source);
        QFETCH(QColor, color);
        if (packaged.contains(QStringLiteral("story.png"))) {
            addAsset(QStringLiteral("story.png"), solid(QSize(1600, 900), Qt::blue));
        }
        if (packaged.contains(QStringLiteral("default-cover.png"))) {
            addAsset(QStringLiteral("default-cover.png"), solid(QSize(300, 200), Qt::yellow));
        }
        const QString url = imageUrl.startsWith(QLatin1Char('/')) ? address(imageUrl) : imageUrl;
        const ImageLoader images = loader();
        const QSize box(160, 90); // decoded to cover 160 × 96
        const NewsPicture picture = runTask(loadNewsPicture(images, asset, url, box));
        QCOMPARE(int(picture.source), source);
        if (color.isValid()) {
            QCOMPARE(picture.image.pixelColor(0, 0), color);
            // The packaged pictures are larger than the box and come down until one side meets it; the
            // network one is smaller and keeps its size.
            const QSize size = picture.image.size();
            if (picture.source == NewsPicture::Source::Network) {
                QCOMPARE(size, QSize(40, 20));
            } else {
                QVERIFY(size.width() >= 160 && size.height() >= 96);
                QVERIFY(size.width() == 160 || size.height() == 96);
            }
        } else {
            QVERIFY(picture.image.isNull());
        }
        // Once loaded, the same choice is at hand without waiting, the placeholder too: a failed address
        // or packaged picture is not tried again.
        const int requests = _requests;
        const std::optional<NewsPicture> cached = cachedNewsPicture(images, asset, url, box);
        QVERIFY(cached);
        QCOMPARE(int(cached->source), source);
        // Nor at another size: a network picture is decoded again from the bytes kept.
        QCOMPARE(int(runTask(loadNewsPicture(images, asset, url, QSize(800, 450))).source), source);
        QCOMPARE(_requests, requests);
    }

    void fitCoverCropsAndContainShowsAll() {
        // A 200 × 100 picture in a 100 × 100 box.
        const FittedImage cover = fitImage(QSizeF(200, 100), QRectF(0, 0, 100, 100), ImageFit::Cover);
        QCOMPARE(cover.source, QRectF(50, 0, 100, 100));
        QCOMPARE(cover.target, QRectF(0, 0, 100, 100));
        const FittedImage contain = fitImage(QSizeF(200, 100), QRectF(0, 0, 100, 100), ImageFit::Contain);
        QCOMPARE(contain.source, QRectF(0, 0, 200, 100));
        QCOMPARE(contain.target, QRectF(0, 25, 100, 50));
    }

    // A network picture that fails shows its fallback in the widget, never a broken picture.
    void newsImageShowsTheFallback_data() {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<int>("source");
        QTest::newRow("story's picture") << "story.png" << int(NewsPicture::Source::Asset);
        QTest::newRow("placeholder") << "gone.png" << int(NewsPicture::Source::Placeholder);
    }

    void newsImageShowsTheFallback() {
        QFETCH(QString, asset);
        QFETCH(int, source);
        addAsset(QStringLiteral("story.png"), solid(QSize(400, 300), Qt::blue));
        UiContext context;
        NewsImage image(&context, loader());
        image.resize(160, 90);
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&image));
        QSignalSpy changed(&image, &NewsImage::pictureChanged);
        image.setSource(asset, address(QStringLiteral("/missing.png")));
        QVERIFY(image.isLoading());
        QVERIFY(changed.wait(10000));
        QCOMPARE(int(*image.shownSource()), source);

        const QImage shot = image.grab().toImage();
        const QColor topLeft = shot.pixelColor(0, 0);
        if (source == int(NewsPicture::Source::Placeholder)) {
            const QColor start = QColor::fromRgba(brand::placeholderStart);
            QVERIFY(qAbs(topLeft.red() - start.red()) <= 3 && qAbs(topLeft.green() - start.green()) <= 3 &&
                    qAbs(topLeft.blue() - start.blue()) <= 3);
            int white = 0; // the newspaper symbol
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    white += shot.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
                }
            }
            QVERIFY(white > 20);
        } else {
            QCOMPARE(topLeft.rgb(), QColor(Qt::blue).rgb());
        }
    }

    void newsImageFromTheCacheShowsAtOnce() {
        addAsset(QStringLiteral("story.png"), solid(QSize(400, 300), Qt::blue));
        addAsset(QStringLiteral("other.png"), solid(QSize(400, 300), Qt::red));
        UiContext context;
        const ImageLoader images = loader();
        runTask(loadNewsPicture(images, QStringLiteral("story.png"), QString(), QSize(160, 90)));
        runTask(loadNewsPicture(images, QStringLiteral("other.png"), QString(), QSize(160, 90)));
        NewsImage image(&context, images);
        image.resize(160, 90);
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&image));
        image.setSource(QStringLiteral("story.png"), QString());
        QVERIFY(!image.isLoading());
        QCOMPARE(*image.shownSource(), NewsPicture::Source::Asset);
        // The same source again changes nothing; another one is at hand at the size painted at.
        image.setSource(QStringLiteral("story.png"), QString());
        image.setSource(QStringLiteral("other.png"), QString());
        QVERIFY(!image.isLoading());
        QCOMPARE(image.grab().toImage().pixelColor(80, 45), QColor(Qt::red));
    }

    // The picture is decoded for the size the widget is painted at: nothing is loaded while it is hidden,
    // and a resize past a rounding step decodes it again from the bytes kept while the picture at hand
    // stays.
    void newsImageFollowsItsSize() {
        UiContext context;
        const ImageLoader images = loader();
        const QUrl url(address(QStringLiteral("/ok.jpg")));
        QWidget window;
        window.resize(1000, 600);
        auto *image = new NewsImage(&context, images, &window);
        image->setGeometry(0, 0, 300, 150);
        image->setSource(QString(), url.toString());
        QCOMPARE(_requests, 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!image->isLoading());
        QCOMPARE(_requests, 1);
        QVERIFY(images.cachedFetch(url, QSize(300, 150)));
        QVERIFY(!images.cachedFetch(url, QSize(900, 450)));

        image->setGeometry(0, 0, 310, 160); // the same decode box
        image->repaint();
        QVERIFY(!image->isLoading());
        image->setGeometry(0, 0, 900, 450);
        image->repaint();
        QVERIFY(image->isLoading());
        QCOMPARE(image->shownSource(), std::optional(NewsPicture::Source::Network));
        QTRY_VERIFY(!image->isLoading());
        QVERIFY(images.cachedFetch(url, QSize(900, 450)));
        QCOMPARE(_requests, 1);
    }

    void newsImageGoneBeforeItsPicture() {
        UiContext context;
        const ImageLoader images = loader();
        auto *image = new NewsImage(&context, images);
        image->resize(160, 90);
        image->show();
        QVERIFY(QTest::qWaitForWindowExposed(image));
        image->setSource(QString(), address(QStringLiteral("/ok.png")));
        QCOMPARE(_requests, 1);
        delete image;
        // The load finishes after the widget has gone, harmlessly (it shares this one's request).
        QCOMPARE(runTask(images.fetch(QUrl(address(QStringLiteral("/ok.png"))), QSize(160, 90))).size(), QSize(40, 20));
        QCOMPARE(_requests, 1);
    }
};

QTEST_MAIN(ImageLoaderTest)
#include "image_loader_test.moc"
