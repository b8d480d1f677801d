#include "screen_fixture.h"

#include "ui/features/splash/splash_picture.h"
#include "ui/features/splash/splash_screen.h"

#include <QFuture>

#include <QPointer>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::ScreenFixture;

class SplashScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Finished exactly once, 1700 ms after it was made, whatever happens to the window meanwhile.
    void finishesOnceAfter1700ms() {
        ScreenFixture f;
        int finished = 0;
        auto *splash = new SplashScreen(f.services(), [&] { ++finished; });
        f.show(splash, {1280, 800});
        QTRY_VERIFY(splash->hasPicture());
        f.timers.advance(1000ms);
        f.window.resize(500, 800);
        QTest::keyClick(splash, Qt::Key_Return);
        QTest::mouseClick(splash, Qt::LeftButton);
        f.timers.advance(699ms);
        QCOMPARE(finished, 0);
        f.timers.advance(1ms);
        QCOMPARE(finished, 1);
        f.timers.advance(10s);
        QCOMPARE(finished, 1);
        QCOMPARE(f.timers.pendingCount(), 0);
    }

    // Taken away before its time, it never reports and leaves no timer behind.
    void goneBeforeItsTime() {
        ScreenFixture f;
        int finished = 0;
        auto *splash = new SplashScreen(f.services(), [&] { ++finished; });
        f.show(splash);
        QTRY_VERIFY(splash->hasPicture());
        f.timers.advance(1200ms);
        delete splash;
        QCOMPARE(f.timers.pendingCount(), 0);
        f.timers.advance(1s);
        QCOMPARE(finished, 0);
    }

    void compactBelow700_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("compact");
        QTest::newRow("699") << 699 << true;
        QTest::newRow("700") << 700 << false;
    }

    void compactBelow700() {
        QFETCH(int, width);
        QFETCH(bool, compact);
        ScreenFixture f;
        auto *splash = new SplashScreen(f.services(), {});
        f.show(splash, {width, 800});
        QTRY_VERIFY(splash->hasPicture());
        QCOMPARE(splash->isCompact(), compact);
    }

    // The mountains are made for the window's size, and made again when it changes.
    void pictureFollowsTheWindowSize() {
        ScreenFixture f;
        auto *splash = new SplashScreen(f.services(), {});
        f.show(splash, {1280, 800});
        const qreal ratio = splash->devicePixelRatioF();
        QTRY_COMPARE(splash->pictureSize(), splash_picture::layerSize(QSize(1280, 800), ratio));
        f.window.resize(600, 900);
        QTRY_COMPARE(splash->pictureSize(), splash_picture::layerSize(QSize(600, 900), ratio));
    }

    // A layer that start-up began for the right size is the one shown: nothing is made again.
    void takesTheLayerItIsHanded() {
        ScreenFixture f;
        const QSize size = splash_picture::layerSize(QSize(1280, 800), f.window.devicePixelRatioF());
        QImage handed(size, QImage::Format_ARGB32_Premultiplied);
        handed.fill(Qt::red);
        auto *splash = new SplashScreen(f.services(), {}, QtFuture::makeReadyFuture(handed));
        f.show(splash, {1280, 800});
        QTRY_VERIFY(splash->hasPicture());
        QTest::qWait(50);
        QCOMPARE(splash->pictureSize(), size);
        // The handed red layer, at 35 % over the pale sky, tints the bottom red.
        const QColor bottom = splash->grab().toImage().pixelColor(10, 790);
        QVERIFY2(bottom.green() < bottom.red() - 40, qPrintable(bottom.name()));
    }

    // The layer covers its box with the picture and fades in from its top edge; no size or no picture
    // gives nothing.
    void layerCoversAndFadesIn() {
        const QImage layer = splash_picture::layer(QStringLiteral(":/images/mountains.jpg"), QSize(300, 120));
        QCOMPARE(layer.size(), QSize(300, 120));
        for (const int x : {0, 150, 299}) {
            QVERIFY(layer.pixelColor(x, 0).alpha() <= 2);
            QCOMPARE(layer.pixelColor(x, 95).alpha(), 255);
            QCOMPARE(layer.pixelColor(x, 119).alpha(), 255);
            QVERIFY(layer.pixelColor(x, 45).alpha() > 0 && layer.pixelColor(x, 45).alpha() < 255);
        }
        QVERIFY(splash_picture::layer(QStringLiteral(":/images/mountains.jpg"), QSize()).isNull());
        QVERIFY(splash_picture::layer(QStringLiteral(":/images/no-such-picture.jpg"), QSize(300, 120)).isNull());
    }

    void coverSourceIsTheCentredPart_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<QRectF>("source");
        QTest::newRow("wide box crops top and bottom") << QSizeF(1600, 1000) << QSizeF(1440, 517)
                                                       << QRectF(0, 212.777777, 1600, 574.444444);
        QTest::newRow("tall box crops the sides") << QSizeF(1600, 1000) << QSizeF(500, 500) << QRectF(300, 0, 1000, 1000);
        QTest::newRow("same shape keeps it all") << QSizeF(1600, 1000) << QSizeF(800, 500) << QRectF(0, 0, 1600, 1000);
    }

    void coverSourceIsTheCentredPart() {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, box);
        QFETCH(QRectF, source);
        const QRectF got = splash_picture::coverSource(picture, box);
        QVERIFY2(qAbs(got.x() - source.x()) < 0.01 && qAbs(got.y() - source.y()) < 0.01 &&
                     qAbs(got.width() - source.width()) < 0.01 && qAbs(got.height() - source.height()) < 0.01,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    }

    // Without animations (tests, screenshots) the entrance and the bar stand at their ends at once; the
    // footer names the product's web address from the build.
    void settledWithoutAnimations() {
        ScreenFixture f;
        auto *splash = new SplashScreen(f.services(), {});
        f.show(splash);
        QTRY_VERIFY(splash->hasPicture());
        QCOMPARE(splash->fade(), 1.0);
        QCOMPARE(splash->slide(), 0.0);
        QCOMPARE(splash->progress(), 1.0);
        const QString address = QUrl(QStringLiteral(QUORVANE_WEB_ADDRESS)).host();
        QVERIFY(SplashScreen::footerText().contains(address));
    }
};

QTEST_MAIN(SplashScreenTest)
#include "splash_screen_test.moc"
