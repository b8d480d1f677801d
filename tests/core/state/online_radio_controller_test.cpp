/*
 * Checks the radio's programme: choosing background music for a story, stepping through the
 * stories, and keeping music and speech in step. Starting the radio takes the stories from a
 * callback, starts the music and then hands the first story to the shared reader, whose completion
 * callback moves the programme on. Speech and music have separate fake players, so each test can
 * end a story on one and read the commands sent to the other. Reading goes through HTTP requests
 * to the fake back end, so tests wait for speech but can check the index and the loaded story at
 * once.
 */
#include "fake_audio_player.h"
#include "fake_back_end.h"
#include "fake_platform.h"
#include "run_task.h"

#include "core/async/detach.h"
#include "core/state/online_radio_controller.h"
#include "core/state/read_aloud_controller.h"
#include "platform/qt_http_transport.h"

#include <QTest>

using namespace quorvane;
using quorvane::testing::FakeAudioPlayer;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::runTask;
using namespace std::chrono_literals;

namespace {

const QString kSynthesize = QStringLiteral("/api/v1/tts/synthesize");

// The text exists in English alone, the language the fixture's radio asks for. Stories without an
// explicit category are World, which decides their music when no word in the title does.
NewsArticle story(const QString &id, const QString &title, NewsCategory category = NewsCategory::World) {
    return NewsArticle({.id = id,
                        .category = category,
                        .texts = ArticleTexts{{"en", ArticleText({.title = title, .paragraphs = {"A short story."}})}}});
}

// Builds the entry that the fake player logs when it is given this track as its source, so that
// tests can count how often a track was set.
QString asset(const QString &track) { return QStringLiteral("file:") + RadioMusicController::assetRoot + track; }

// The radio over a real read-aloud controller that synthesizes from a fake back end; speech and music
// play on fake players of their own.
struct Fixture {
    // Members are built in this order and destroyed in reverse. The back end must exist before the
    // client asks for its address, and the radio must go before the reader it works on.
    FakeBackEnd backEnd;
    std::shared_ptr<testing::FakeFolders> folders = std::make_shared<testing::FakeFolders>();
    testing::FakeAudioPlayers speechPlayers;
    testing::FakeAudioPlayers musicPlayers;
    TtsApiClient api{backEnd.baseAddress(), {}, std::make_unique<platform::QtHttpTransport>(), 5s};
    ReadAloudController reader{api, speechPlayers.factory(), folders};
    // The radio gets these through a callback, so a test can replace or clear them after
    // construction, as long as it does so before start().
    QList<NewsArticle> stories{story("a", "Harbour festival", NewsCategory::Culture), story("b", "Village news"),
                               story("c", "Weekly digest")};
    OnlineRadioController radio{[this] { return stories; }, [] { return AppLanguage::English; }, reader,
                                musicPlayers.factory()};
    int notifications = 0;

    // A delay holds back the audio, which gives a test time to act while the reader is still
    // preparing.
    explicit Fixture(std::chrono::milliseconds synthesisDelay = 0ms) {
        FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(QJsonObject{{"audio", QString::fromLatin1(QByteArray("audio").toBase64())}});
        reply.delay = synthesisDelay;
        backEnd.on("POST", kSynthesize, reply);
        QObject::connect(&radio, &OnlineRadioController::changed, [this] { ++notifications; });
    }
    FakeAudioPlayer *speech() const { return speechPlayers.player(0); }
    FakeAudioPlayer *music() const { return musicPlayers.player(0); }
    QString readerStory() const { return reader.article() ? reader.article()->id() : QString(); }
    void start() { runTask(radio.start()); }
    // Waits until the reader speaks the story with that id.
    void waitSpeaking(const QString &id) const {
        // Both sides are checked, because the reader can hold the story before its audio has
        // arrived and the player has started.
        QTRY_VERIFY(readerStory() == id && reader.playing() && speech() && speech()->playing);
    }
};

} // namespace

class OnlineRadioControllerTest : public QObject {
    Q_OBJECT

private slots:
    void choosesTrackByTitleThenCategory_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("track");
        const QString energy = RadioMusicController::energeticTrack;
        const QString focus = RadioMusicController::focusedTrack;
        const QString world = RadioMusicController::worldTrack;
        const QString calm = RadioMusicController::calmTrack;
        // The title holds a sports word as well as "chip", and the category is Business. Energy
        // wins, so sports words are tried before business words, and case does not matter.
        QTest::newRow("sports word beats a business story") << "The CHAMPIONS League chip deal" << int(NewsCategory::Business) << energy;
        QTest::newRow("chip alone is focus") << "New chip plant opens" << int(NewsCategory::Culture) << focus;
        // Words are matched anywhere in the title: "said" contains "ai", which is enough for the
        // focus track.
        QTest::newRow("AI inside a word") << "Mayor said yes" << int(NewsCategory::Travel) << focus;
        QTest::newRow("tech inside technology") << "Farm technology" << int(NewsCategory::Life) << focus;
        QTest::newRow("chinese sports word") << "联赛开幕" << int(NewsCategory::Culture) << energy;
        // A word in the title outranks the category: a Sports story about a chip plant gets focus,
        // not energy.
        QTest::newRow("chinese business word") << "芯片工厂投产" << int(NewsCategory::Sports) << focus;
        QTest::newRow("world category") << "Village news" << int(NewsCategory::World) << world;
        QTest::newRow("china category") << "Village news" << int(NewsCategory::China) << world;
        QTest::newRow("business category") << "Village news" << int(NewsCategory::Business) << focus;
        QTest::newRow("sports category") << "Village news" << int(NewsCategory::Sports) << energy;
        QTest::newRow("culture category") << "Harbour festival" << int(NewsCategory::Culture) << calm;
        QTest::newRow("opinion category") << "Harbour festival" << int(NewsCategory::Opinion) << calm;
    }
    void choosesTrackByTitleThenCategory() {
        QFETCH(QString, title);
        QFETCH(int, category);
        // Both languages carry the same title, so the Chinese words are matched even though the
        // track is asked for in English.
        const NewsArticle item({.id = "s",
                                .category = NewsCategory(NewsCategory::Value(category)),
                                .texts = ArticleTexts{{"zh-CN", ArticleText({.title = title})}, {"en", ArticleText({.title = title})}}});
        QTEST(RadioMusicController::assetFor(item, AppLanguage::English), "track");
    }

    void startWithoutStoriesStaysOff() {
        Fixture f;
        f.stories.clear();
        f.start();
        QVERIFY(!f.radio.active());
        QCOMPARE(f.radio.length(), 0);
        // Listeners are told even when the start comes to nothing.
        QVERIFY(f.notifications > 0);
        QVERIFY(!f.reader.loaded());
        // The music player is made on demand, so a start without stories creates none.
        QCOMPARE(f.musicPlayers.createdCount(), 0);
    }

    void startPlaysMusicThenReadsTheFirstStory() {
        Fixture f;
        f.start();
        QVERIFY(f.radio.active());
        QCOMPARE(f.radio.index(), 0);
        QCOMPARE(f.radio.length(), 3);
        QCOMPARE(f.radio.current()->id(), QStringLiteral("a"));
        QVERIFY(f.radio.music().playing());
        QCOMPARE(f.radio.music().track(), RadioMusicController::calmTrack);
        // A looping track, started quietly, from the compiled-in assets.
        QCOMPARE(f.music()->log.mid(0, 4), (QStringList{"mode:loop", "volume:0.035", asset(RadioMusicController::calmTrack), "resume"}));
        QVERIFY(!f.music()->sources.first().bytes.isEmpty());
        f.waitSpeaking("a");
        // One player of each kind serves the radio; later tracks and chunks are given to the same
        // player as new sources.
        QCOMPARE(f.musicPlayers.createdCount(), 1);
        QCOMPARE(f.speechPlayers.createdCount(), 1);
    }

    void nextAndPreviousWrapAround() {
        Fixture f;
        f.start();
        // From index 0 of three stories, going back lands on index 2, and next() from there
        // returns to 0.
        f.radio.previous();
        QCOMPARE(f.radio.index(), 2);
        // Checked without waiting: the reader takes over the new story inside previous(), and only
        // its audio comes later.
        QCOMPARE(f.readerStory(), QStringLiteral("c"));
        f.radio.next();
        QCOMPARE(f.radio.index(), 0);
        QCOMPARE(f.readerStory(), QStringLiteral("a"));
        f.radio.next();
        QCOMPARE(f.radio.index(), 1);
        f.waitSpeaking("b");

        f.radio.stop();
        QVERIFY(!f.radio.active());
        QCOMPARE(f.radio.index(), 0);
        QVERIFY(!f.radio.current());
        QVERIFY(!f.reader.playing());
        f.radio.next();
        f.radio.previous();
        QCOMPARE(f.radio.index(), 0);
        QCOMPARE(f.readerStory(), QStringLiteral("b")); // nothing loaded while off
    }

    void finishingAStoryMovesOnOnlyWhileRunning() {
        Fixture f;
        f.start();
        f.waitSpeaking("a");
        f.speech()->finish();
        QTRY_COMPARE(f.radio.index(), 1);
        f.waitSpeaking("b");

        // The article view reads another story through the shared reader: its end moves the programme on
        // to the story after the radio's own.
        f.reader.load(story("x", "Elsewhere"), AppLanguage::English, true);
        f.waitSpeaking("x");
        f.speech()->finish();
        // The radio was at index 1, so the end of the foreign story takes it to 2. It counts from
        // its own index, not from what the reader had loaded.
        QTRY_COMPARE(f.radio.index(), 2);

        f.radio.stop();
        // Stopping gives the reader's completion callback back, so the end of the next story
        // cannot move a radio that is off.
        QVERIFY(!f.reader.onComplete);
        f.reader.load(story("y", "After the radio"), AppLanguage::English, true);
        f.waitSpeaking("y");
        f.speech()->finish();
        QTRY_VERIFY(!f.reader.playing());
        QCOMPARE(f.readerStory(), QStringLiteral("y"));
        QVERIFY(!f.radio.active());
    }

    void sameTrackIsNotRestarted() {
        Fixture f;
        // The three stories are all World. The first two have no word that decides the track,
        // while "Market day" is matched by its title.
        f.stories = {story("a", "Village news"), story("b", "Weekly digest"), story("c", "Market day")};
        f.start();
        f.radio.next(); // world again
        f.waitSpeaking("b");
        QCOMPARE(f.music()->log.count(asset(RadioMusicController::worldTrack)), 1);
        f.radio.next(); // "market": focus
        QTRY_COMPARE(f.music()->log.count(asset(RadioMusicController::focusedTrack)), 1);
        QCOMPARE(f.radio.music().track(), RadioMusicController::focusedTrack);
        f.waitSpeaking("c");
    }

    void musicSwitchedOffKeepsItsTrack() {
        Fixture f;
        f.start();
        runTask(f.radio.music().setEnabled(false));
        QVERIFY(!f.radio.music().enabled());
        QVERIFY(!f.radio.music().playing());
        QVERIFY(!f.music()->playing);
        f.radio.next(); // a world story: no track change while the music is off
        f.waitSpeaking("b");
        QCOMPARE(f.radio.music().track(), RadioMusicController::calmTrack);
        // Still one source: the track was neither changed by next() nor loaded again when the
        // music came back on.
        QCOMPARE(f.music()->sources.size(), 1);

        runTask(f.radio.music().setEnabled(true));
        QVERIFY(f.radio.music().playing());
        QVERIFY(f.music()->playing);
        QCOMPARE(f.radio.music().track(), RadioMusicController::calmTrack);
        QCOMPARE(f.music()->sources.size(), 1);
    }

    void musicDucksUnderSpeechOnlyOnChange() {
        Fixture f;
        f.start();
        f.waitSpeaking("a");
        QCOMPARE(f.music()->volume, RadioMusicController::speakingVolume);
        // Counted after the music has been lowered for speech, so any further volume command
        // during mere progress would show as a difference.
        const int volumeCommands = int(f.music()->log.filter("volume:").size());
        f.speech()->advanceTo(500ms); // progress notifications, still speaking
        f.speech()->advanceTo(900ms);
        QCOMPARE(int(f.music()->log.filter("volume:").size()), volumeCommands);

        runTask(f.radio.toggle()); // pause reading
        QVERIFY(!f.reader.playing());
        QVERIFY(!f.music()->playing); // the music pauses with it
        // The volume goes back up although the music is paused too, and is lowered again when
        // speech resumes.
        QCOMPARE(f.music()->volume, RadioMusicController::musicVolume);
        runTask(f.radio.toggle());
        QTRY_VERIFY(f.reader.playing());
        QVERIFY(f.music()->playing);
        QCOMPARE(f.music()->volume, RadioMusicController::speakingVolume);
    }

    void toggleWhilePreparingResumesMusicOnly() {
        // The audio takes 400 ms, so the reader is still preparing during the pause and the toggle
        // below.
        Fixture f(400ms);
        f.start();
        QVERIFY(f.reader.preparing());
        runTask(f.radio.music().pause());
        QVERIFY(!f.music()->playing);
        runTask(f.radio.toggle());
        QVERIFY(f.music()->playing);
        QVERIFY(f.reader.preparing());
        QVERIFY(f.radio.active());
        f.waitSpeaking("a");
        // A single request shows that the toggle neither cancelled the preparation nor began a
        // second one.
        QCOMPARE(f.backEnd.requestsTo(kSynthesize).size(), 1);
    }

    void aTrackThatCannotPlayIsNoRadioFailure() {
        Fixture f;
        // Set before start(), because the hook runs when the player is created and the refusal
        // must be in place before its first source.
        f.musicPlayers.onCreate([](FakeAudioPlayer &player) { player.refuseSources = "broken"; });
        f.start();
        QVERIFY(f.radio.active());
        QVERIFY(!f.radio.music().playing());
        f.waitSpeaking("a");
        QVERIFY(!f.reader.error());
    }

    void stopWhileTheFirstTrackLoadsReadsNothing() {
        Fixture f;
        // The first track stays loading, which suspends start() between switching the radio on and
        // reading the first story.
        f.musicPlayers.onCreate([](FakeAudioPlayer &player) { player.holdLoads = true; });
        bool started = false;
        // The coroutine takes its objects as parameters, not captures. The lambda is a temporary
        // that is gone after this statement, so captures would dangle once the coroutine is
        // resumed.
        detach([](OnlineRadioController &radio, bool &done) -> QCoro::Task<> {
            co_await radio.start();
            done = true;
        }(f.radio, started), QStringLiteral("Starting the radio in a test"));
        QVERIFY(f.radio.active()); // shown as running at once
        f.radio.stop();
        f.music()->releaseLoads();
        // Waits for start() to return; before that, the checks that nothing is read or played
        // would pass merely because it was still suspended.
        QTRY_VERIFY(started);
        QVERIFY(!f.reader.loaded());
        QVERIFY(!f.music()->playing);
        QVERIFY(!f.radio.music().playing());
    }

    void retryReadsTheCurrentStoryAgain() {
        Fixture f;
        f.backEnd.on("POST", kSynthesize, FakeBackEnd::rawReply("{}", 500));
        f.start();
        QTRY_VERIFY(f.reader.error());
        QVERIFY(f.radio.active());
        // Replaces the failing answer, so the retry can succeed where the first request did not.
        f.backEnd.on("POST", kSynthesize, FakeBackEnd::envelopeReply(QJsonObject{{"audio", QString::fromLatin1(QByteArray("x").toBase64())}}));
        runTask(f.radio.retry());
        f.waitSpeaking("a");
        QVERIFY(!f.reader.error());
        QCOMPARE(f.radio.index(), 0);
    }
};

QTEST_GUILESS_MAIN(OnlineRadioControllerTest)
#include "online_radio_controller_test.moc"
