/*
 * Checks how a story is read aloud: its text is cut into chunks, each chunk's speech comes from
 * the disk cache or a fake back end, and one fake player plays them in turn. Tests move the fake
 * player's clock or end its media by hand and compare the reader's progress, which covers the
 * whole story, with the requests sent and the sources set. Many tests delay the audio, so that a
 * pause, seek, stop or second play falls while it is on its way. Sources and requests add up over
 * a test, so the expected counts include those of earlier readings.
 */
#include "fake_audio_player.h"
#include "fake_back_end.h"
#include "fake_platform.h"
#include "run_task.h"

#include "core/async/detach.h"
#include "core/services/tts_cache.h"
#include "core/state/read_aloud_controller.h"
#include "platform/qt_http_transport.h"

#include <QDir>
#include <QJsonDocument>
#include <QTest>

using namespace quorvane;
using quorvane::testing::FakeAudioPlayer;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

const QString kSynthesize = QStringLiteral("/api/v1/tts/synthesize");
const QByteArray kAudio("ID3 not really an mp3");

NewsArticle story(const QString &id, const QString &title, const QStringList &paragraphs,
                  const QString &code = QStringLiteral("en")) {
    return NewsArticle({.id = id, .texts = ArticleTexts{{code, ArticleText({.title = title, .paragraphs = paragraphs})}}});
}

// Read in English: "T." + the paragraph, cut after the full stop at 204 into two chunks.
NewsArticle twoChunkStory(const QString &id = QStringLiteral("two")) {
    return story(id, "T", {QString(200, u'a') + u'.' + QString(100, u'b')});
}

// A reader wired to a fake back end, fake folders and fake players, answering with audio unless a
// test says otherwise. The player is made by the reader on demand, so player() can be null until
// the first audio is ready.
struct Fixture {
    FakeBackEnd backEnd;
    std::shared_ptr<testing::FakeFolders> folders = std::make_shared<testing::FakeFolders>();
    testing::FakeAudioPlayers players;
    TtsApiClient api{backEnd.baseAddress(), {}, std::make_unique<platform::QtHttpTransport>(), 5s};
    ReadAloudController reader{api, players.factory(), folders};
    int notifications = 0;
    int completions = 0;

    Fixture() {
        serveAudio();
        QObject::connect(&reader, &ReadAloudController::changed, [this] { ++notifications; });
        reader.onComplete = [this] { ++completions; };
    }
    // Calling this again replaces the answer for later requests, which is how tests add a delay or
    // end a failure.
    void serveAudio(std::chrono::milliseconds delay = 0ms) {
        FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(QJsonObject{{"audio", QString::fromLatin1(kAudio.toBase64())}});
        reply.delay = delay;
        backEnd.on("POST", kSynthesize, reply);
    }
    QList<FakeBackEnd::Request> synthesis() const { return backEnd.requestsTo(kSynthesize); }
    QStringList spokenTexts() const {
        QStringList texts;
        for (const auto &request : synthesis()) {
            texts << QJsonDocument::fromJson(request.body).object().value("text").toString();
        }
        return texts;
    }
    FakeAudioPlayer *player() const { return players.player(0); }
    // Looks into the cache folder itself rather than asking the reader. A folder that does not
    // exist yet counts as 0.
    int cachedFiles() const {
        return int(QDir(QDir(folders->cache()).filePath(TtsCache::folderName)).entryList(QDir::Files).size());
    }
    // Starts reading without waiting for it, as a screen does.
    void play() { detach(reader.play(), QStringLiteral("Reading in a test")); }
    // Waits until the reader plays chunk audio in the player.
    void waitPlaying(int sources = 1) const {
        // The count must match exactly. It includes all sources set since the player was made, so
        // the second chunk of a first reading is source 2.
        QTRY_VERIFY(player() && player()->sources.size() == sources && player()->playing);
    }
};

} // namespace

class ReadAloudControllerTest : public QObject {
    Q_OBJECT

private slots:
    void splitsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("lengths");
        // Text of nothing but blanks gives no chunks at all, not one empty chunk.
        QTest::newRow("blank") << QString("  \n ") << QList<int>{};
        QTest::newRow("exactly 250") << QString(250, u'x') << QList<int>{250};
        QTest::newRow("251 without marks") << QString(251, u'x') << QList<int>{250, 1};
        QTest::newRow("600 without punctuation") << QString(600, u'字') << QList<int>{250, 250, 100};
        // The full stop is character 200, so the first chunk ends there although 250 would fit.
        // The remaining 400 have no mark and are cut at 250, leaving 150.
        QTest::newRow("chinese full stop at 199")
            << QString(199, u'中') + u'。' + QString(400, u'文') << QList<int>{200, 250, 150};
        // Both marks lie within the first 250 characters, at 101 and 202. The later one is used,
        // so the first chunk is 202 long and 100 remain.
        QTest::newRow("last english sentence end wins")
            << QString(100, u'a') + u'!' + QString(100, u'b') + u'?' + QString(100, u'c') << QList<int>{202, 100};
        // The chunk ends at the line break after 120 characters. The break and the following space
        // belong to neither chunk, which leaves 200.
        QTest::newRow("line break ends a chunk, blanks trimmed")
            << QString(120, u'a') + u'\n' + u' ' + QString(200, u'b') << QList<int>{120, 200};
        // The emoji takes two UTF-16 units, the 250th and 251st. A cut at 250 would split it, so
        // the first chunk stops at 249 and the second holds 2 + 10 = 12.
        QTest::newRow("a surrogate pair is never cut")
            << QString(249, u'a') + QStringLiteral("😀") + QString(10, u'b') << QList<int>{249, 12};
    }
    void splitsText() {
        QFETCH(QString, text);
        const QStringList chunks = ReadAloudController::splitReadAloudText(text);
        QList<int> lengths;
        for (const QString &chunk : chunks) {
            lengths << int(chunk.size());
            QVERIFY(chunk.size() <= 250);
        }
        QTEST(lengths, "lengths");
    }

    void spokenTextPerLanguage() {
        Fixture f;
        const NewsArticle both(
            {.id = "s",
             .texts = ArticleTexts{{"en", ArticleText({.title = "T", .paragraphs = {"A", "B"}})},
                                   {"zh-CN", ArticleText({.title = "标题！", .paragraphs = {"甲"}})}}});
        f.reader.load(both, AppLanguage::English);
        // The title gets a full stop of its own language and a blank line after it, and paragraphs
        // are parted by blank lines too.
        QCOMPARE(f.reader._ttsText(), QStringLiteral("T.\n\nA\n\nB"));
        f.reader.load(both, AppLanguage::Chinese);
        QCOMPARE(f.reader._ttsText(), QStringLiteral("标题！。\n\n甲"));
    }

    void estimateWeightsAndClock_data() {
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("seconds");
        // 1000 characters in 238 seconds is about 4.2 a second. At that rate 100 characters would
        // take 24 seconds and are raised to 45, while 20000 would take some 4760 and are held at
        // 2400.
        QTest::newRow("minimum") << 100 << 45;
        QTest::newRow("rounded") << 1000 << 238;
        QTest::newRow("maximum") << 20000 << 2400;
    }
    void estimateWeightsAndClock() {
        QFETCH(int, characters);
        Fixture f;
        f.reader.load(story("s", "T", {QString(characters, u'x')}), AppLanguage::English);
        QTEST(f.reader.totalSeconds(), "seconds");
        // A paragraph weighs its length, held between 20 and 800: the rows give 100, 800 and 800.
        QCOMPARE(f.reader.paragraphWeights(), QList<int>{qBound(20, characters, 800)});
    }

    void clockTextAndActiveParagraph() {
        QCOMPARE(ReadAloudController::_format(187), QStringLiteral("03:07"));
        // Minutes run on past 59 instead of turning into hours.
        QCOMPARE(ReadAloudController::_format(6000), QStringLiteral("100:00"));
        QCOMPARE(ReadAloudController::_format(0), QStringLiteral("00:00"));

        Fixture f;
        QCOMPARE(f.reader.activeParagraph(), 0); // nothing loaded
        // The weights are 100, 100 and 200, so the paragraphs start at 0, 0.25 and 0.5 of the
        // whole.
        f.reader.load(story("s", "T", {QString(100, u'a'), QString(100, u'b'), QString(200, u'c')}), AppLanguage::English);
        f.reader.seekToFraction(0.5);
        // 0.5 is both the end of the second paragraph and the start of the third; the boundary
        // counts as the earlier one.
        QCOMPARE(f.reader.activeParagraph(), 1);
        f.reader.seekToParagraph(9); // beyond the last: the start of the last
        QCOMPARE(f.reader.progress(), 0.5);
        QCOMPARE(f.reader.activeParagraph(), 1);
        QCOMPARE(f.reader.formattedTotal(), QStringLiteral("01:35"));
    }

    // Chunk by chunk: the next chunk is asked for while the current one plays, and used at its end.
    void playsChunksInTurnWithPrefetch() {
        Fixture f;
        f.reader.load(twoChunkStory(), AppLanguage::English);
        f.play();
        f.waitPlaying();
        QVERIFY(f.reader.playing());
        QVERIFY(!f.reader.preparing());
        // Waited for while the first chunk is still playing, which shows that the second is not
        // left until the first has ended.
        QTRY_COMPARE(f.synthesis().size(), 2); // the second chunk, fetched during the first
        QCOMPARE(f.spokenTexts(), (QStringList{"T.\n\n" + QString(200, u'a') + u'.', QString(100, u'b')}));

        f.player()->advanceTo(1500ms); // half of the first of two 3 s chunks
        QCOMPARE(f.reader.progress(), 0.25);
        f.player()->finish();
        f.waitPlaying(2);
        QCOMPARE(f.player()->sources.at(1).bytes, kAudio);
        // The finished chunk counts in full: one and a half of two equal chunks is 0.75.
        f.player()->advanceTo(1500ms);
        QCOMPARE(f.reader.progress(), 0.75);
        f.player()->finish();
        QTRY_COMPARE(f.completions, 1);
        QCOMPARE(f.reader.progress(), 1.0);
        QVERIFY(!f.reader.playing());
        QCOMPARE(f.reader.elapsedSeconds(), f.reader.totalSeconds());
        QCOMPARE(f.synthesis().size(), 2); // nothing more at the end

        emit f.player()->completed(); // a stray end of media
        // Lets the event loop run, so a completion that was wrongly queued would be counted before
        // the check.
        QTest::qWait(20);
        QCOMPARE(f.completions, 1);
    }

    // A reading that has been done comes from disk, whatever the speed; speech is always made at 1.0.
    void secondReadingComesFromDiskAtAnySpeed() {
        Fixture f;
        f.reader.load(twoChunkStory(), AppLanguage::English);
        f.play();
        f.waitPlaying();
        // The prefetched chunk is written to disk as well, before it has been played.
        QTRY_COMPARE(f.cachedFiles(), 2);
        f.player()->finish();
        f.waitPlaying(2);
        f.player()->finish();
        QTRY_COMPARE(f.completions, 1);

        f.reader.setSpeed(2.0);
        f.play(); // finished: starts again at the first chunk
        // The player keeps its list across readings, so the first chunk of the second reading is
        // source 3.
        f.waitPlaying(3);
        QCOMPARE(f.reader.progress(), 0.0);
        QCOMPARE(f.synthesis().size(), 2);
        // A cached chunk is handed to the player as a file in the cache folder, not as bytes in
        // memory.
        QVERIFY(f.player()->sources.at(2).file.startsWith(f.folders->cache()));
        // Speed is the player's rate and not part of the synthesis. That is why audio cached at
        // one speed serves every other.
        QCOMPARE(f.player()->rate, 2.0);
        for (const auto &request : f.synthesis()) {
            QCOMPARE(QJsonDocument::fromJson(request.body).object().value("speed").toDouble(), 1.0);
        }
    }

    void playTwiceWhilePreparingSendsOneRequest() {
        Fixture f;
        // Keeps the reader preparing through the second play() and the repeated load(), the calls
        // that must not send another request.
        f.serveAudio(150ms);
        f.reader.load(story("s", "T", {"A"}), AppLanguage::English);
        f.play();
        QVERIFY(f.reader.preparing());
        f.play();
        f.reader.load(story("s", "T", {"A"}), AppLanguage::English, true); // the same story again only plays
        f.waitPlaying();
        QCOMPARE(f.synthesis().size(), 1);
        QCOMPARE(f.player()->resumeCount(), 1);
    }

    void lateAudioOfAnAbandonedReadingNeverPlays_data() {
        QTest::addColumn<bool>("loadAnother");
        QTest::newRow("stop") << false;
        QTest::newRow("another story") << true;
    }
    void lateAudioOfAnAbandonedReadingNeverPlays() {
        QFETCH(bool, loadAnother);
        Fixture f;
        f.serveAudio(150ms);
        f.reader.load(story("a", "T", {"A"}), AppLanguage::English);
        f.play();
        // The reading is abandoned only after its request has reached the back end, so the audio
        // really does arrive late.
        QTRY_COMPARE(f.synthesis().size(), 1);
        if (loadAnother) {
            f.reader.load(story("b", "U", {"B"}), AppLanguage::English);
        } else {
            f.reader.stop();
        }
        QVERIFY(!f.reader.preparing());
        QTRY_COMPARE(f.cachedFiles(), 1); // the late audio arrived and was kept on disk
        // The file shows that the audio has arrived; the extra wait gives the reader time to play
        // it if it were going to.
        QTest::qWait(50);
        // Either outcome is fine: no player was made, or there is one that was not given a source.
        QVERIFY(!f.player() || f.player()->sources.isEmpty());
        QVERIFY(!f.reader.playing());
        QVERIFY(!f.reader.error());
    }

    void failuresBecomeTheirTexts_data() {
        QTest::addColumn<QString>("refuseSource");
        QTest::addColumn<QString>("refuseResume");
        QTest::addColumn<int>("serviceCode");
        QTest::addColumn<QString>("error");
        // A message from the service is shown as it is, while a failure of the player gets a
        // prefix saying that playback failed.
        QTest::newRow("service error") << "" << "" << 5 << "忙";
        QTest::newRow("source refused") << "format not supported" << "" << 0 << "音频播放失败：format not supported";
        QTest::newRow("start refused") << "" << "no device" << 0 << "音频播放失败：no device";
    }
    void failuresBecomeTheirTexts() {
        QFETCH(QString, refuseSource);
        QFETCH(QString, refuseResume);
        QFETCH(int, serviceCode);
        Fixture f;
        if (serviceCode) {
            f.backEnd.on("POST", kSynthesize, FakeBackEnd::envelopeReply(QJsonObject{}, serviceCode, "忙"));
        }
        // The hook runs as a player is created, so the refusal is in place before the reader first
        // uses it.
        f.players.onCreate([&](FakeAudioPlayer &player) {
            if (!refuseSource.isEmpty()) {
                player.refuseSources = refuseSource;
            }
            if (!refuseResume.isEmpty()) {
                player.refuseResume = refuseResume;
            }
        });
        f.reader.load(story("s", "T", {"A"}), AppLanguage::English);
        f.play();
        QTRY_VERIFY(f.reader.error());
        QTEST(*f.reader.error(), "error");
        QVERIFY(!f.reader.playing());
        QVERIFY(!f.reader.preparing());

        // The next play starts over, and works once the cause is gone.
        f.serveAudio();
        // The hook covers a player yet to be made, as after a service error; a player that exists
        // already has to be reset by hand below.
        f.players.onCreate({});
        if (f.player()) {
            f.player()->refuseSources.reset();
            f.player()->refuseResume.reset();
        }
        f.play();
        QTRY_VERIFY(f.reader.playing());
        QVERIFY(!f.reader.error());
    }

    void singleChunkClockFollowsThePlayer() {
        Fixture f;
        f.players.onCreate([](FakeAudioPlayer &player) { player.sourceDuration = 10000ms; });
        f.reader.load(story("s", "T", {"A"}), AppLanguage::English);
        f.play();
        f.waitPlaying();
        QCOMPARE(f.reader.totalSeconds(), 10); // the measured length replaces the estimate
        f.player()->advanceTo(4000ms);
        QCOMPARE(f.reader.elapsedSeconds(), 4);
        QCOMPARE(f.reader.formattedElapsed(), QStringLiteral("00:04"));
        // 4 - 10 seconds would be before the start, so the seek goes to 0.
        f.reader.skip(-10);
        QCOMPARE(f.player()->log.last(), QStringLiteral("seek:0"));
        QCOMPARE(f.reader.elapsedSeconds(), 0);
        // Half of the measured 10000 ms is 5000, so seeking uses the player's length and not the
        // estimate.
        f.reader.seekToFraction(0.5);
        QCOMPARE(f.player()->log.last(), QStringLiteral("seek:5000"));

        f.reader.pause();
        QVERIFY(!f.player()->playing);
        f.play(); // resumes the same chunk
        QVERIFY(f.player()->playing);
        QCOMPARE(f.player()->sources.size(), 1);
        QCOMPARE(f.synthesis().size(), 1);
    }

    // A tap on a paragraph of a one-chunk story before anything plays: reading starts, and the chunk begins
    // at that paragraph once its audio has loaded instead of at the start.
    void seekBeforeTheOnlyChunkHasLoaded() {
        Fixture f;
        f.serveAudio(100ms);
        f.players.onCreate([](FakeAudioPlayer &player) { player.sourceDuration = 10000ms; });
        // Two paragraphs of equal weight, both well inside one chunk, so the second starts at
        // about half of it.
        f.reader.load(story("s", "T", {QString(40, u'a'), QString(40, u'b')}), AppLanguage::English);
        f.play();
        QVERIFY(f.reader.preparing());
        f.reader.seekToParagraph(1);
        const double asked = f.reader.progress();
        QVERIFY(asked > 0.4);
        f.waitPlaying();
        // The position asked for is kept as a fraction while no length is known, and turned into
        // milliseconds of the 10000 ms chunk once it has loaded.
        QVERIFY(f.player()->log.contains(QStringLiteral("seek:%1").arg(qRound64(asked * 10000))));
        QCOMPARE(f.reader.progress(), asked);
    }

    void speedAndVoiceSettings() {
        Fixture f;
        f.reader.setSpeed(3.0);
        // Speeds are held between 0.75 and 2.0, so 3.0 and 0.5 end at the limits.
        QCOMPARE(f.reader.speed(), 2.0);
        f.reader.setSpeed(0.5);
        QCOMPARE(f.reader.speed(), 0.75);

        f.reader.load(story("s", "T", {"A"}), AppLanguage::English);
        f.play();
        f.waitPlaying();
        QCOMPARE(f.player()->rate, 0.75);
        f.reader.setSpeed(1.5);
        QCOMPARE(f.player()->rate, 1.5); // the chunk playing now changes speed

        const int before = f.notifications;
        f.reader.configure("zh-bingtang", QStringLiteral("mandarin")); // the current voice: nothing happens
        QCOMPARE(f.notifications, before);
        f.reader.configure("en-mia", std::nullopt);
        // A real change of voice stops the reading and returns to the start, since the audio so
        // far is in the old voice.
        QVERIFY(!f.reader.playing());
        QCOMPARE(f.reader.progress(), 0.0);
        f.play(); // another voice is another cache key
        QTRY_COMPARE(f.synthesis().size(), 2);
        const QJsonObject body = QJsonDocument::fromJson(f.synthesis().last().body).object();
        QCOMPARE(body.value("voiceKey").toString(), QStringLiteral("en-mia"));
        // No dialect is sent as an explicit null: isNull() is false for a key that is absent.
        QVERIFY(body.value("dialectKey").isNull());
    }

    // Seeking into another chunk of a longer story goes on from that chunk.
    void seekIntoAnotherChunk() {
        Fixture f;
        f.reader.load(twoChunkStory(), AppLanguage::English);
        f.play();
        f.waitPlaying();
        // 0.75 of two chunks is 1.5 chunks: the second chunk, half way in, which is 1500 of its
        // 3000 ms.
        f.reader.seekToFraction(0.75);
        f.waitPlaying(2);
        QCOMPARE(f.reader.progress(), 0.75);
        QCOMPARE(f.player()->log.filter("seek:").last(), QStringLiteral("seek:1500"));
        // The end of the second chunk ends the story; the part that was skipped is not played
        // afterwards.
        f.player()->finish();
        QTRY_COMPARE(f.completions, 1);
    }

    // When a later chunk cannot be had, the error shows, and the next play goes on with that chunk rather
    // than replaying the one before or starting over.
    void aFailedLaterChunkIsFetchedAgainOnPlay() {
        Fixture f;
        f.backEnd.onSequence("POST", kSynthesize,
                             {FakeBackEnd::envelopeReply(QJsonObject{{"audio", QString::fromLatin1(kAudio.toBase64())}}),
                              FakeBackEnd::envelopeReply(QJsonObject{}, 4, "额度不足")});
        f.reader.load(twoChunkStory(), AppLanguage::English);
        f.play();
        f.waitPlaying();
        QTRY_COMPARE(f.synthesis().size(), 2); // the background fetch fails quietly
        // A failed prefetch is no error yet, because the current chunk can still play to its end.
        QVERIFY(!f.reader.error());
        f.player()->finish();
        QTRY_COMPARE(f.reader.error(), std::optional<QString>(QStringLiteral("额度不足")));
        // Three requests: the first chunk, the failed prefetch of the second, and another try when
        // the second is needed.
        QCOMPARE(f.synthesis().size(), 3);
        QVERIFY(!f.reader.playing());

        f.serveAudio();
        f.play();
        // Only one source is added, so the first chunk is not played again, and the fourth request
        // is for the second chunk alone.
        f.waitPlaying(2);
        QCOMPARE(f.spokenTexts().last(), QString(100, u'b'));
        QCOMPARE(f.spokenTexts().size(), 4);
        f.player()->finish();
        QTRY_COMPARE(f.completions, 1);
    }

    // A pause while the audio is still on its way holds it: it loads but does not start until play.
    void pauseWhilePreparingHoldsTheStart() {
        Fixture f;
        f.serveAudio(100ms);
        f.reader.load(story("s", "T", {"A"}), AppLanguage::English);
        f.play();
        QTRY_VERIFY(f.reader.preparing());
        f.reader.pause();
        // The source is set although reading is paused, so the later play() starts at once without
        // another request.
        QTRY_VERIFY(f.player() && f.player()->sources.size() == 1);
        QVERIFY(!f.reader.preparing());
        QVERIFY(!f.reader.playing());
        QCOMPARE(f.player()->resumeCount(), 0);
        f.play();
        QVERIFY(f.reader.playing());
        QCOMPARE(f.player()->resumeCount(), 1);
        QCOMPARE(f.synthesis().size(), 1);
    }

    void clearingTheCacheStopsAndEmptiesIt() {
        Fixture f;
        f.reader.load(story("s", "T", {"A"}), AppLanguage::English);
        f.play();
        f.waitPlaying();
        // Checked without waiting, so the audio must be on disk by the time it plays.
        QCOMPARE(f.cachedFiles(), 1);
        testing::runTask(f.reader.clearAudioCache());
        QCOMPARE(f.cachedFiles(), 0);
        QVERIFY(!f.reader.playing());
        f.play();
        // With the file gone, playing again needs a new source and a second request.
        f.waitPlaying(2);
        QCOMPARE(f.synthesis().size(), 2);
    }
};

QTEST_GUILESS_MAIN(ReadAloudControllerTest)
#include "read_aloud_controller_test.moc"
