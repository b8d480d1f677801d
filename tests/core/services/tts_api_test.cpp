/*
 * Exercises TtsApiClient over real HTTP against a fake back end, covering speech synthesis and the
 * voice catalog. Requests are compared byte by byte and header by header, and replies are checked
 * through the decoded audio or catalog. Failures are flattened by failureOf into one
 * "message|code|status" string, which the tables and single checks share. The tests also fix the
 * limit on audio size and the separate wording for synthesis and catalog failures.
 */
#include "fake_back_end.h"
#include "run_task.h"

#include "core/services/tts_api.h"
#include "platform/qt_http_transport.h"

#include <QJsonArray>
#include <QTest>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

struct Fixture {
    FakeBackEnd backEnd;
    TtsApiClient client;

    // The trailing slash makes the path checks cover joining as well. Since client takes its
    // address from backEnd, backEnd has to stay declared before it.
    explicit Fixture(const QString &key = {}, std::chrono::milliseconds timeout = 5s)
        : client(backEnd.baseAddress() + "/", key, std::make_unique<platform::QtHttpTransport>(), timeout) {}

    TtsAudio synthesize(std::optional<QString> dialect = QStringLiteral("mandarin")) {
        return testing::runTask(client.synthesize("你好。", "zh-CN", "zh-bingtang", dialect, 1.0));
    }
};

// "message|code|status" of the TtsApiException the task throws; "no error" when it succeeds.
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        // Lets every exception type except TtsApiException through, so an error that the client
        // forgot to wrap fails the test and is not mistaken for "no error".
        testing::runTask(std::move(task));
    } catch (const TtsApiException &e) {
        const auto number = [](std::optional<int> value) { return value ? QString::number(*value) : QStringLiteral("-"); };
        return e.message() + u'|' + number(e.code()) + u'|' + number(e.statusCode());
    }
    return QStringLiteral("no error");
}

QJsonObject audioData(const QJsonValue &audio) { return QJsonObject{{"audio", audio}}; }

} // namespace

class TtsApiTest : public QObject {
    Q_OBJECT

private slots:
    void synthesisRequestKeepsItsKeyOrder() {
        Fixture f;
        f.backEnd.on("POST", "/api/v1/tts/synthesize", FakeBackEnd::envelopeReply(audioData("AAEC")));
        // The two calls differ only in the dialect. Without one, dialectKey is still sent, as
        // null, and keeps its place among the keys. The speed 1.0 is written as 1.
        f.synthesize(std::nullopt);
        f.synthesize(QStringLiteral("mandarin"));
        const auto requests = f.backEnd.requestsTo("/api/v1/tts/synthesize");
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].body, QStringLiteral("{\"text\":\"你好。\",\"language\":\"zh-CN\",\"voiceKey\":\"zh-bingtang\","
                                                  "\"dialectKey\":null,\"speed\":1}").toUtf8());
        QCOMPARE(requests[1].body, QStringLiteral("{\"text\":\"你好。\",\"language\":\"zh-CN\",\"voiceKey\":\"zh-bingtang\","
                                                  "\"dialectKey\":\"mandarin\",\"speed\":1}").toUtf8());
        QCOMPARE(requests[0].header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(requests[0].header("Accept"), QByteArray("application/json"));
        // Both addresses come from a base that ends in a slash, and their paths must still begin
        // with a single one.
        QCOMPARE(f.client.synthesizeUri().path(), QStringLiteral("/api/v1/tts/synthesize"));
        QCOMPARE(f.client.catalogUri().path(), QStringLiteral("/api/v1/tts/catalog"));
    }

    void clientKeyHeaderOnlyWhenSet_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("sent"); // empty: no header
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("blanks only") << "  \t " << QByteArray();
        QTest::newRow("trimmed") << "  k-123 " << QByteArray("k-123");
    }
    void clientKeyHeaderOnlyWhenSet() {
        QFETCH(QString, key);
        QFETCH(QByteArray, sent);
        Fixture f(key);
        f.backEnd.on("GET", "/api/v1/tts/catalog", FakeBackEnd::envelopeReply(QJsonObject{}));
        testing::runTask(f.client.fetchCatalog());
        const auto request = f.backEnd.requestsTo("/api/v1/tts/catalog").value(0);
        // Checks for the header separately, because comparing values alone could not tell a
        // missing header from one sent empty.
        QCOMPARE(request.hasHeader("X-Client-Key"), !sent.isEmpty());
        QCOMPARE(request.header("X-Client-Key"), sent);
    }

    void decodesAudio_data() {
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<bool>("cached");
        // The explicit length is needed because the first byte is zero and would otherwise end the
        // literal at once. "AAEC" decodes to the bytes 0, 1 and 2, and a missing mimeType falls
        // back to audio/mpeg.
        QTest::newRow("defaults") << audioData("AAEC") << QByteArray("\x00\x01\x02", 3) << "audio/mpeg" << false;
        QTest::newRow("type and cached")
            << QJsonObject{{"audio", "aGk="}, {"mimeType", "audio/wav"}, {"cached", true}, {"chars", 2}}
            << QByteArray("hi") << "audio/wav" << true;
        // The text "true" is not the JSON value true, so cached stays false without raising an
        // error.
        QTest::newRow("cached only as literal true")
            << QJsonObject{{"audio", "aGk="}, {"cached", "true"}} << QByteArray("hi") << "audio/mpeg" << false;
    }
    void decodesAudio() {
        QFETCH(QJsonObject, data);
        Fixture f;
        f.backEnd.on("POST", "/api/v1/tts/synthesize", FakeBackEnd::envelopeReply(data));
        const TtsAudio audio = f.synthesize();
        QTEST(audio.bytes, "bytes");
        QTEST(audio.mimeType, "mimeType");
        QTEST(audio.cached, "cached");
    }

    void synthesisFailures_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("html with 500") << FakeBackEnd::rawReply("<html>oops</html>", 500, "text/html")
                                       << "语音合成后台返回了非 JSON 响应（HTTP 500）|-|500";
        // With an HTTP error, the message and code in a JSON body are still used, next to the
        // status.
        QTest::newRow("json 500 with message") << FakeBackEnd::jsonReply(QJsonObject{{"message", "忙"}, {"code", 9}}, 500)
                                               << "忙|9|500";
        QTest::newRow("json 404 without message") << FakeBackEnd::jsonReply(QJsonArray{1}, 404) << "语音合成请求失败|-|404";
        // The audio in this reply is valid, but a code other than zero makes the call fail. Status
        // is "-" because HTTP reported success.
        QTest::newRow("200 with code 7") << FakeBackEnd::envelopeReply(audioData("AAEC"), 7, "配额用完") << "配额用完|7|-";
        QTest::newRow("200 with a text code") << FakeBackEnd::jsonReply(QJsonObject{{"code", "x"}})
                                              << "语音合成请求失败：\"code\" must be a number|-|-";
        QTest::newRow("data not an object") << FakeBackEnd::envelopeReply(QJsonArray{}) << "语音合成返回格式错误|-|-";
        QTest::newRow("no audio") << FakeBackEnd::envelopeReply(QJsonObject{}) << "语音合成返回了空音频|-|-";
        // Empty audio gives the same error as a missing member, so a caller does not receive a
        // result with nothing to play.
        QTest::newRow("empty audio") << FakeBackEnd::envelopeReply(audioData("")) << "语音合成返回了空音频|-|-";
        QTest::newRow("not base64") << FakeBackEnd::envelopeReply(audioData("@@@@"))
                                    << "语音合成返回的音频不是有效 base64|-|-";
        // The characters "-" and "_" belong to the URL variant of base64. The standard alphabet
        // has "+" and "/" in their place, so decoding must be strict and not skip or translate
        // them.
        QTest::newRow("url-safe alphabet is not standard") << FakeBackEnd::envelopeReply(audioData("-_-_"))
                                                           << "语音合成返回的音频不是有效 base64|-|-";
        // The audio here is fine, yet a chars member of the wrong type still rejects the whole
        // reply.
        QTest::newRow("chars not a number")
            << FakeBackEnd::envelopeReply(QJsonObject{{"audio", "aGk="}, {"chars", "2"}})
            << "语音合成请求失败：\"chars\" must be a number|-|-";
    }
    void synthesisFailures() {
        QFETCH(FakeBackEnd::Reply, reply);
        Fixture f;
        f.backEnd.on("POST", "/api/v1/tts/synthesize", reply);
        QTEST(failureOf(f.client.synthesize("a", "en", "en-mia", std::nullopt, 1.0)), "expected");
    }

    void transportFailuresNameTheOperation() {
        // The short timeout bounds the wait for the synthesis route, which never answers. The
        // catalog route fails in another way, by closing the connection early.
        Fixture f({}, 300ms);
        f.backEnd.on("POST", "/api/v1/tts/synthesize", FakeBackEnd::Reply{.mode = FakeBackEnd::Mode::NeverAnswer});
        f.backEnd.on("GET", "/api/v1/tts/catalog", FakeBackEnd::Reply{.mode = FakeBackEnd::Mode::CloseEarly});
        const QString synthesis = failureOf(f.client.synthesize("a", "en", "en-mia", std::nullopt, 1.0));
        QVERIFY2(synthesis.startsWith("语音合成请求失败：") && synthesis.endsWith("|-|-") && synthesis.contains("timed out"),
                 qPrintable(synthesis));
        const QString catalog = failureOf(f.client.fetchCatalog());
        QVERIFY2(catalog.startsWith("无法连接语音合成后台：") && catalog.endsWith("|-|-"), qPrintable(catalog));
    }

    // A hostile answer must not make the reader hold and decode audio of any size.
    void oversizedAudioIsRefused() {
        Fixture f;
        // Rounds to a multiple of three, so the base64 text has no padding, and lands 4 to 6 bytes
        // above the limit. With a limit of 10 it would give (3 + 2) * 3 = 15.
        const QByteArray huge((TtsApiClient::maxAudioBytes / 3 + 2) * 3, 'a');
        f.backEnd.on("POST", "/api/v1/tts/synthesize",
                     FakeBackEnd::envelopeReply(audioData(QString::fromLatin1(huge.toBase64()))));
        const QString failure = failureOf(f.client.synthesize("a", "en", "en-mia", std::nullopt, 1.0));
        // Prints only the start of the failure text, in case it is very long.
        QVERIFY2(failure.startsWith("语音合成请求失败：") && failure.endsWith("|-|-"), qPrintable(failure.left(200)));

        // Just under the limit still plays.
        const QByteArray large(TtsApiClient::maxAudioBytes, 'a');
        f.backEnd.on("POST", "/api/v1/tts/synthesize",
                     FakeBackEnd::envelopeReply(audioData(QString::fromLatin1(large.toBase64()))));
        QCOMPARE(f.synthesize().bytes.size(), TtsApiClient::maxAudioBytes);
    }

    void catalogAnswers() {
        Fixture f;
        // The four replies are handed out in this order, one per fetchCatalog call, so the checks
        // below must keep the same order. They are a good catalog, data that is not an object, a
        // member of the wrong type and an error code.
        f.backEnd.onSequence("GET", "/api/v1/tts/catalog",
                             {FakeBackEnd::envelopeReply(QJsonObject{{"enabled", true},
                                                                     {"languages", QJsonArray{QJsonObject{{"code", "en"}}}}}),
                              FakeBackEnd::envelopeReply(QJsonArray{}), FakeBackEnd::envelopeReply(QJsonObject{{"speed", 2}}),
                              FakeBackEnd::envelopeReply(QJsonObject{}, 3)});
        const TtsCatalog catalog = testing::runTask(f.client.fetchCatalog());
        QVERIFY(catalog.enabled);
        QCOMPARE(catalog.languages.value(0).code, QStringLiteral("en"));
        QCOMPARE(failureOf(f.client.fetchCatalog()), QStringLiteral("TTS 目录返回格式错误|-|-"));
        // The server did answer here, but a decoding error in the catalog is reported under the
        // same prefix as a lost connection.
        QVERIFY(failureOf(f.client.fetchCatalog()).startsWith("无法连接语音合成后台：")); // a bad catalog type
        // An error code in the envelope is reported as a failed request with that code, without
        // the connection prefix.
        QCOMPARE(failureOf(f.client.fetchCatalog()), QStringLiteral("语音合成请求失败|3|-"));
        QCOMPARE(f.backEnd.requestsTo("/api/v1/tts/catalog").value(0).method, QByteArray("GET"));
    }
};

QTEST_GUILESS_MAIN(TtsApiTest)
#include "tts_api_test.moc"
