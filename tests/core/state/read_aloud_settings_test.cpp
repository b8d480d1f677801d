#include "app_state_fixture.h"
#include "task_probe.h"

#include "core/async/detach.h"
#include "core/services/tts_cache.h"

#include <QDir>

using namespace quorvane;
using quorvane::testing::AppStateFixture;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::runTask;

namespace {

const QString kCatalog = QStringLiteral("/api/v1/tts/catalog");

QJsonObject voice(const QString &id) { return QJsonObject{{"id", id}, {"label", id.toUpper()}}; }

// English with voices a, b (default b); Chinese with two dialects; Russian without voices or dialects.
QJsonObject catalogData() {
    return QJsonObject{
        {"enabled", true},
        {"languages",
         QJsonArray{QJsonObject{{"code", "en"}, {"voices", QJsonArray{voice("en-a"), voice("en-b")}}, {"defaultVoice", "en-b"}},
                    QJsonObject{{"code", "zh-CN"},
                                {"voices", QJsonArray{voice("zh-a")}},
                                {"defaultVoice", "zh-a"},
                                {"dialects", QJsonArray{QJsonObject{{"id", "mandarin"}}, QJsonObject{{"id", "cantonese"}}}}},
                    QJsonObject{{"code", "ru"}, {"defaultVoice", "ru-x"}}}}};
}

struct Fixture : AppStateFixture {
    Fixture() { serveFeed({}); }
    ~Fixture() {
        // Loads started by the test end before the state goes.
        if (state) {
            QTRY_VERIFY(!state->contentLoading());
            QTRY_VERIFY(!state->ttsCatalogLoading());
        }
    }
    void serveCatalog() { backEnd.on("GET", kCatalog, FakeBackEnd::envelopeReply(catalogData())); }
    void failCatalog(const QString &message = QStringLiteral("维护中")) {
        backEnd.on("GET", kCatalog, FakeBackEnd::jsonReply(QJsonObject{{"message", message}}, 503));
    }
    // Preferences as an earlier run left them.
    void storeBeforeLoad(QMap<QString, QString> voices, QMap<QString, QString> dialects, double rate = 1.0) {
        LocalStore store = runTask(LocalStore::open(*fakes.folders));
        QVERIFY(runTask(store.writeVoiceSelections(voices)));
        QVERIFY(runTask(store.writeDialectSelections(dialects)));
        QVERIFY(runTask(store.writeRate(rate)));
    }
    void refresh() { runTask(state->refreshTtsCatalog()); }
    QString controllerKeys() const {
        return state->readAloud().voiceKey() + u'/' + state->readAloud().dialectKey().value_or(QStringLiteral("none"));
    }
    QString stateKeys() const {
        return state->currentVoiceKey() + u'/' + state->currentDialectKey().value_or(QStringLiteral("none"));
    }
};

} // namespace

class ReadAloudSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void withoutCatalogTheBuiltInVoicesServe_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("keys");
        QTest::newRow("chinese") << "zh-CN" << "zh-bingtang/mandarin";
        QTest::newRow("english") << "en" << "en-mia/none";
        QTest::newRow("uyghur") << "ug" << "ug-aman/none";
    }
    void withoutCatalogTheBuiltInVoicesServe() {
        QFETCH(QString, code);
        Fixture f;
        f.load();
        f.state->setLanguage(AppLanguage::fromCode(QStringView(code)));
        QVERIFY(!f.state->ttsCatalog());
        QTEST(f.stateKeys(), "keys");
        QTEST(f.controllerKeys(), "keys");
        QVERIFY(!f.state->currentTtsVoice());
        QVERIFY(!f.state->currentTtsDialect());
    }

    void storedSelectionsResolveAgainstTheCatalog() {
        Fixture f;
        f.storeBeforeLoad({{"en", "gone"}, {"zh-CN", "zh-a"}, {"ru", "kept?"}},
                          {{"zh-CN", "gone"}, {"ru", "old"}}, 5.0);
        f.serveCatalog();
        f.load();
        QCOMPARE(f.state->speechRate(), 2.0); // an out-of-range stored rate is clamped
        QCOMPARE(f.state->readAloud().speed(), 2.0);
        f.refresh();
        QVERIFY(f.state->ttsCatalog());
        QVERIFY(!f.state->ttsCatalogError());

        // Chinese: the chosen voice exists; a stale dialect gives the first.
        QCOMPARE(f.stateKeys(), QStringLiteral("zh-a/mandarin"));
        QCOMPARE(f.controllerKeys(), QStringLiteral("zh-a/mandarin"));
        QCOMPARE(f.state->currentTtsDialect()->id, QStringLiteral("mandarin"));
        QCOMPARE(f.state->dialectSelections().value("zh-CN"), QStringLiteral("gone")); // kept as stored

        // English: a stale voice gives the language's default, not its first voice.
        f.state->setLanguage(AppLanguage::English);
        QCOMPARE(f.stateKeys(), QStringLiteral("en-b/none"));
        QCOMPARE(f.controllerKeys(), QStringLiteral("en-b/none"));
        QCOMPARE(f.state->voiceSelections().value("en"), QStringLiteral("gone"));

        // Russian has no voices and no dialects: its selections are normalised and written.
        QCOMPARE(f.state->voiceSelections().value("ru"), QStringLiteral("ru-x"));
        QVERIFY(!f.state->dialectSelections().contains("ru"));
        QTRY_COMPARE(f.state->store().readVoiceSelections().value("ru"), QStringLiteral("ru-x"));
    }

    void choosingVoiceDialectAndRate() {
        Fixture f;
        f.serveCatalog();
        f.load();
        f.state->setLanguage(AppLanguage::English);
        f.refresh();
        int notifications = 0;
        QObject::connect(f.state.get(), &AppState::changed, [&] { ++notifications; });

        f.state->selectTtsVoice("nobody"); // unknown: the first voice
        QCOMPARE(f.state->voiceSelections().value("en"), QStringLiteral("en-a"));
        QCOMPARE(f.controllerKeys(), QStringLiteral("en-a/none"));
        QCOMPARE(notifications, 1);
        f.state->selectTtsDialect("x"); // English has no dialects: nothing
        QCOMPARE(notifications, 1);

        f.state->setLanguage(AppLanguage::Chinese);
        f.state->selectTtsDialect("cantonese");
        QCOMPARE(f.controllerKeys(), QStringLiteral("zh-a/cantonese"));

        f.state->setSpeechRate(1.25);
        QCOMPARE(f.state->readAloud().speed(), 1.25);
        QTRY_COMPARE(f.state->store().readRate(), 1.25);
        QTRY_COMPARE(f.state->store().readDialectSelections().value("zh-CN"), QStringLiteral("cantonese"));
    }

    void failedLoadsKeepACatalog() {
        Fixture f;
        f.failCatalog();
        f.load();
        f.refresh();
        QCOMPARE(f.state->ttsCatalogError(), std::optional<QString>(QStringLiteral("维护中")));
        QVERIFY(f.state->ttsCatalog() && f.state->ttsCatalog()->fallback); // the packaged one
        QCOMPARE(f.stateKeys(), QStringLiteral("zh-bingtang/mandarin"));

        f.serveCatalog();
        f.refresh();
        QVERIFY(!f.state->ttsCatalogError());
        QVERIFY(!f.state->ttsCatalog()->fallback);

        f.failCatalog("又坏了");
        f.refresh();
        QCOMPARE(f.state->ttsCatalogError(), std::optional<QString>(QStringLiteral("又坏了")));
        QVERIFY(!f.state->ttsCatalog()->fallback); // the service's catalog stays
        QCOMPARE(f.stateKeys(), QStringLiteral("zh-a/mandarin"));
    }

    void oneCatalogLoadAtATime() {
        Fixture f;
        FakeBackEnd::Reply slow = FakeBackEnd::envelopeReply(catalogData());
        slow.delay = std::chrono::milliseconds(100);
        f.backEnd.on("GET", kCatalog, slow);
        f.load();
        testing::TaskProbe<void> first(f.state->refreshTtsCatalog());
        QVERIFY(f.state->ttsCatalogLoading());
        f.refresh(); // returns at once
        QTRY_VERIFY(first.done());
        QVERIFY(!f.state->ttsCatalogLoading());
        QCOMPARE(f.backEnd.requestsTo(kCatalog).size(), 1);
    }

    // A language change stops reading; clearing the cache empties the audio cache.
    void languageChangeAndClearCacheReachTheReader() {
        Fixture f;
        f.backEnd.on("POST", "/api/v1/tts/synthesize",
                     FakeBackEnd::envelopeReply(QJsonObject{{"audio", QString::fromLatin1(QByteArray("mp3").toBase64())}}));
        f.load();
        ReadAloudController &reader = f.state->readAloud();
        const NewsArticle story({.id = "s", .texts = ArticleTexts{{"zh-CN", ArticleText({.title = "标题", .paragraphs = {"一句。"}})}}});
        reader.load(story, f.state->language());
        detach(reader.play(), QStringLiteral("Reading in a test"));
        QTRY_VERIFY(reader.playing());
        const QDir folder(QDir(f.fakes.folders->cache()).filePath(TtsCache::folderName));
        QCOMPARE(folder.entryList(QDir::Files).size(), 1);

        f.state->setLanguage(AppLanguage::English);
        QVERIFY(!reader.playing());
        QVERIFY(!f.fakes.audio->player()->playing);

        runTask(f.state->clearCache());
        QVERIFY(!folder.exists());
    }
};

QTEST_GUILESS_MAIN(ReadAloudSettingsTest)
#include "read_aloud_settings_test.moc"
