/*
 * Checks how the application state and its radio work together: which stories the radio plays, and
 * what a language change does to it. The tests load a feed from a fake back end, start the radio
 * through the state and read the result back from the radio and the read-aloud controller. A
 * language change turns the radio off at once and, if it was on, leaves a restart pending until
 * the next load has ended, whether or not that load succeeded.
 */
#include "app_state_fixture.h"

#include <QSignalSpy>

using namespace quorvane;
using quorvane::testing::AppStateFixture;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::runTask;

class AppStateRadioTest : public QObject {
    Q_OBJECT

private slots:
    // The radio reads today's ranking in the interface language; its notifications are the state's.
    void radioReadsTodaysStories() {
        AppStateFixture f;
        // The feed request fails, yet todayNews() must still hold a story afterwards, because the
        // checks below take its first().
        f.failFeed();
        f.load();
        f.settle();
        QSignalSpy changes(f.state.get(), &AppState::changed);
        runTask(f.state->radio().start());
        QVERIFY(f.state->radio().active());
        QCOMPARE(f.ids(f.state->radio().playlist()), f.ids(f.state->todayNews()));
        QVERIFY(changes.count() > 0);
        QCOMPARE(f.state->readAloud().article()->id(), f.state->todayNews().first().id());
        QCOMPARE(f.state->readAloud().language(), std::optional<AppLanguage>(f.state->language()));
        QTRY_VERIFY(f.state->readAloud().error()); // no speech service here; the radio reads on regardless
        QVERIFY(f.state->radio().active());
    }

    void languageChangeRestartsTheRadioAfterTheNextLoad_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("failed");
        QTest::newRow("running") << true << false;
        QTest::newRow("reading failed, radio still running") << true << true;
        QTest::newRow("off stays off") << false << false;
    }
    void languageChangeRestartsTheRadioAfterTheNextLoad() {
        QFETCH(bool, running);
        QFETCH(bool, failed);
        AppStateFixture f;
        f.failFeed();
        f.load();
        f.settle();
        const AppLanguage before = f.state->language();
        // Picks whichever language is not current, so that setLanguage() is a real change whatever
        // the fixture starts with.
        const AppLanguage after = before == AppLanguage::English ? AppLanguage::Chinese : AppLanguage::English;
        if (running) {
            runTask(f.state->radio().start());
            if (failed) {
                QTRY_VERIFY(f.state->readAloud().error()); // no speech service here
            }
        }
        // The next load is held back, to see the state between the change and its end.
        FakeBackEnd::Reply slow = FakeBackEnd::rawReply("{}", 500);
        slow.delay = std::chrono::milliseconds(300);
        f.backEnd.on("GET", "/api/v1/feed", slow);

        f.state->setLanguage(after);
        // No event loop runs between setLanguage() and these checks, so the radio must be off, the
        // restart noted and the load under way by the time the call returns.
        QVERIFY(!f.state->radio().active());
        QCOMPARE(f.state->radioRestartPending(), running);
        QVERIFY(f.state->contentLoading());

        f.settle();
        QTRY_COMPARE(f.state->radio().active(), running);
        QVERIFY(!f.state->radioRestartPending());
        if (running) {
            QCOMPARE(f.state->radio().index(), 0);
            QCOMPARE(f.ids(f.state->radio().playlist()), f.ids(f.state->todayNews()));
            QCOMPARE(f.state->readAloud().language(), std::optional<AppLanguage>(after));
            QTRY_VERIFY(f.state->readAloud().error());
        }
    }

    // A load that ends with the stories of the new language restarts the programme with those.
    void restartedProgrammeHoldsTheNewStories() {
        AppStateFixture f;
        f.serveFeed({AppStateFixture::story("en-1"), AppStateFixture::story("en-2")});
        f.load();
        f.settle();
        // Set explicitly so that the later switch to Chinese is a change whatever the initial
        // language.
        f.state->setLanguage(AppLanguage::English);
        f.settle();
        runTask(f.state->radio().start());
        QStringList first = f.ids(f.state->radio().playlist());
        // Sorted because this test is about which stories are in the playlist, not their ranking.
        first.sort();
        QCOMPARE(first, (QStringList{"en-1", "en-2"}));

        f.serveFeed({AppStateFixture::story("zh-1")});
        f.state->setLanguage(AppLanguage::Chinese);
        f.settle();
        QTRY_VERIFY(f.state->radio().active());
        QCOMPARE(f.ids(f.state->radio().playlist()), QStringList{"zh-1"});
        QTRY_VERIFY(f.state->readAloud().error());
    }
};

QTEST_GUILESS_MAIN(AppStateRadioTest)
#include "app_state_radio_test.moc"
