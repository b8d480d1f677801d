#include "screen_fixture.h"

#include "animations.h"
#include "app/app_gate.h"
#include "app/cross_fade.h"
#include "app/push_banner.h"
#include "ui/widgets/dialogs/text_button.h"
#include "ui/features/shell/main_shell.h"
#include "ui/features/shell/section_screens.h"
#include "ui/features/splash/splash_screen.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace quorvane;
using namespace quorvane::app;
using namespace std::chrono_literals;
using quorvane::testing::ScreenFixture;

Q_DECLARE_METATYPE(quorvane::app::AppGate::Page)

namespace {

void flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

AppGate *gateIn(ScreenFixture &f) {
    auto *gate = new AppGate(f.services());
    f.show(gate, {1280, 800});
    // The splash's picture, so that nothing is left loading when the test ends.
    QTest::qWaitFor([gate] { return qobject_cast<ui::SplashScreen *>(gate->currentPage())->hasPicture(); });
    return gate;
}

// Where every widget of `page` stands.
QList<QRect> placesIn(QWidget *page) {
    QList<QRect> places;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        places << QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
    }
    return places;
}

} // namespace

class AppGateTest : public QObject {
    Q_OBJECT

private slots:
    // Pictures still loading when the test ends would never finish.
    void cleanup() { QTRY_COMPARE(ui::StoryPictures::loadsInFlight(), 0); }

    // The splash at every start, then the shell or onboarding by AppState::onboarded.
    void splashThenTheGate_data() {
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<AppGate::Page>("after");
        QTest::newRow("onboarded") << true << AppGate::Page::Shell;
        QTest::newRow("not onboarded") << false << AppGate::Page::Onboarding;
    }

    void splashThenTheGate() {
        QFETCH(bool, onboarded);
        QFETCH(AppGate::Page, after);
        ScreenFixture f;
        if (onboarded) {
            testing::runTask(f.state->completeOnboarding());
        }
        AppGate *gate = gateIn(f);
        QCOMPARE(gate->page(), AppGate::Page::Splash);
        QVERIFY(qobject_cast<ui::SplashScreen *>(gate->currentPage()));
        // State changes during the splash do not cut it short.
        f.state->setSection(2);
        f.timers.advance(1699ms);
        QCOMPARE(gate->page(), AppGate::Page::Splash);
        f.timers.advance(1ms);
        flush();
        QCOMPARE(gate->page(), after);
        QCOMPARE(qobject_cast<ui::MainShell *>(gate->currentPage()) != nullptr, onboarded);
    }

    // From then on the page follows onboarding, both ways, and never returns to the splash; a change
    // that keeps the kind of page keeps the page itself.
    void followsOnboarding() {
        ScreenFixture f;
        AppGate *gate = gateIn(f);
        f.timers.advance(1700ms);
        flush();
        QCOMPARE(gate->page(), AppGate::Page::Onboarding);
        QPointer<QWidget> onboarding = gate->currentPage();
        f.state->setThemeMode(ThemeMode::Dark);
        QCOMPARE(gate->currentPage(), onboarding.data());

        testing::runTask(f.state->completeOnboarding());
        flush();
        QCOMPARE(gate->page(), AppGate::Page::Shell);
        QVERIFY(!onboarding);
        testing::runTask(f.state->replayOnboarding());
        flush();
        QCOMPARE(gate->page(), AppGate::Page::Onboarding);
        QCOMPARE(f.timers.pendingCount(), 0);
    }

    // With animations the pages cross-fade over 550 ms; the old page goes.
    void crossFades() {
        ScreenFixture f;
        f.context.setAnimationsEnabled(true);
        testing::runTask(f.state->completeOnboarding());
        AppGate *gate = gateIn(f);
        auto *fade = gate->findChild<CrossFade *>();
        QPointer<QWidget> splash = gate->currentPage();
        f.timers.advance(1700ms);
        QVERIFY(fade->isFading());
        QCOMPARE(fade->progress(), 0.0);
        testing::finishAnimations(gate);
        flush();
        QVERIFY(!fade->isFading());
        QVERIFY(!splash);
        QVERIFY(qobject_cast<ui::MainShell *>(gate->currentPage()));
    }

    // A push event shows its banner over the page until "OK"; a newer event replaces the text.
    void pushBanner() {
        ScreenFixture f;
        testing::runTask(f.state->completeOnboarding());
        AppGate *gate = gateIn(f);
        PushBanner *banner = gate->pushBanner();
        QVERIFY(!banner->isVisible());

        f.state->pushService()._handleMessage(PushMessage{QString("Breaking"), QString(), {}});
        QVERIFY(banner->isVisible());
        QCOMPARE(banner->text(), QStringLiteral("Breaking\n")); // an empty body still follows a line break
        QCOMPARE(banner->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(banner->width(), gate->width());
        QVERIFY(banner->height() >= PushBanner::kActionRowHeight);

        f.timers.advance(1700ms); // the shell replaces the splash: the banner stays on top
        flush();
        QCOMPARE(gate->page(), AppGate::Page::Shell);
        f.state->pushService()._handleMessage(PushMessage{QString("Second"), QString("Body"), {}});
        QCOMPARE(banner->text(), QStringLiteral("Second\nBody"));
        QWidget *hit = gate->childAt(banner->geometry().center());
        QVERIFY(hit == banner || banner->isAncestorOf(hit));
        gate->resize(700, gate->height());
        QCOMPARE(banner->width(), 700);

        auto *ok = banner->findChild<ui::TextButton *>(QStringLiteral("pushBannerOk"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!f.state->pushEvent());
        QVERIFY(!banner->isVisible());
    }

    // The incoming page's picture is taken after it is laid out at the fade's size: a half-built page
    // would fade in and then jump.
    void incomingPageIsLaidOutBeforeItsPicture() {
        ScreenFixture f;
        f.context.setAnimationsEnabled(true);
        auto *fade = new CrossFade;
        f.show(fade, {1280, 800});
        fade->setPage(new QWidget, false);
        QWidget *onboarding = ui::makeOnboardingScreen(f.services());
        fade->setPage(onboarding, true);
        QVERIFY(fade->isFading());
        const QList<QRect> pictured = placesIn(onboarding); // as the fade's picture of it was drawn
        flush();
        QCOMPARE(pictured, placesIn(onboarding));
        testing::finishAnimations(fade);
    }

    // A gate taken down during the splash leaves no timer behind and hears no late report.
    void goneDuringTheSplash() {
        ScreenFixture f;
        AppGate *gate = gateIn(f);
        f.timers.advance(500ms);
        delete gate;
        QCOMPARE(f.timers.pendingCount(), 0);
        f.timers.advance(5s);
    }
};

QTEST_MAIN(AppGateTest)
#include "app_gate_test.moc"
