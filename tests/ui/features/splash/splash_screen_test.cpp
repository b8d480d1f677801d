#include "screen_fixture.h"

#include "ui/features/splash/splash_screen.h"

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
