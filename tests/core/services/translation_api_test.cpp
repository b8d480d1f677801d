/*
 * Exercises TranslationApiClient over real HTTP against a fake back end, covering article
 * translation and the language list. Successful calls are checked from both sides, by the exact
 * request that was sent and by the decoded result. Failures pass through failureOf, which flattens
 * an exception into one string, so a table row can state message, code and HTTP status together.
 */
#include "fake_back_end.h"
#include "run_task.h"

#include "core/services/translation_api.h"
#include "platform/qt_http_transport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

struct Fixture {
    // Adds a trailing slash to the base address, so the path checks also prove that joining it
    // with a route gives no double slash. The client reads the address from backEnd, which
    // therefore has to be declared first.
    explicit Fixture(QString key = {}, std::chrono::milliseconds timeout = 2s)
        : client(backEnd.baseAddress() + "/", std::move(key), timeout, std::make_unique<platform::QtHttpTransport>()) {}

    FakeBackEnd backEnd;
    TranslationApiClient client;

    ArticleTranslation translate() {
        return testing::runTask(client.translateArticle("T", "S", {"p1", "p2"}, "zh-CN", "fr"));
    }
};

// What the call threw, as "message|code|status" ("-" for none), or "no error".
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        // Other exception types are not caught here and fail the calling test, so a transport or
        // decoding error that escapes unwrapped is noticed.
        testing::runTask(std::move(task));
    } catch (const TranslationApiException &e) {
        const auto part = [](std::optional<int> value) { return value ? QString::number(*value) : QStringLiteral("-"); };
        return e.message() + '|' + part(e.code()) + '|' + part(e.status());
    }
    return QStringLiteral("no error");
}

} // namespace

class TranslationApiTest : public QObject {
    Q_OBJECT

private slots:
    void articleRequestKeepsKeyOrderAndHeaders() {
        Fixture f(QStringLiteral("  secret-key \n"));
        f.backEnd.on("POST", "/api/v1/translation/article",
                     FakeBackEnd::envelopeReply(QJsonObject{{"title", "Titre"},
                                                            {"summary", QJsonValue::Null},
                                                            {"paragraphs", QJsonArray{"un", 2}},
                                                            {"cached", true}}));
        // The decoder is lenient about text: a null summary becomes an empty string, and the
        // number 2 among the paragraphs becomes "2".
        const ArticleTranslation result = f.translate();
        QCOMPARE(result.title, QStringLiteral("Titre"));
        QCOMPARE(result.summary, QString());
        QCOMPARE(result.paragraphs, QStringList({"un", "2"}));

        const auto &request = f.backEnd.requests().first();
        QCOMPARE(request.path, QStringLiteral("/api/v1/translation/article"));
        // Compared as bytes, because a parsed object would no longer show the order of the keys.
        QCOMPARE(request.body, QByteArray("{\"title\":\"T\",\"summary\":\"S\",\"paragraphs\":[\"p1\",\"p2\"],"
                                          "\"sourceLang\":\"zh-CN\",\"targetLang\":\"fr\"}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("X-Client-Key"), QByteArray("secret-key"));
    }

    void noKeyHeaderWithoutAKey_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << QString();
        // The key is trimmed before it is tested, so blanks count as no key and the header is left
        // out.
        QTest::newRow("blank") << QStringLiteral("   ");
    }
    void noKeyHeaderWithoutAKey() {
        QFETCH(QString, key);
        Fixture f(key);
        f.backEnd.on("GET", "/api/v1/translation/languages", FakeBackEnd::envelopeReply(QJsonObject{{"languages", QJsonArray{}}}));
        testing::runTask(f.client.fetchLanguages());
        QVERIFY(!f.backEnd.requests().first().hasHeader("X-Client-Key"));
    }

    void decodeFailures_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("503 plain text") << FakeBackEnd::rawReply("busy", 503, "text/plain")
                                        << "翻译后台返回了非 JSON 响应（HTTP 503）|-|503";
        QTest::newRow("400 with code and message") << FakeBackEnd::rawReply("{\"code\":42,\"message\":\"bad\"}", 400)
                                                   << "bad|42|400";
        QTest::newRow("500 without envelope") << FakeBackEnd::rawReply("[1]", 500) << "翻译请求失败|-|500";
        // The error code is cut to a whole number, 7.9 to 7, and the null message falls back to
        // the default text. Status stays "-" because the HTTP request itself succeeded.
        QTest::newRow("200 with error code") << FakeBackEnd::rawReply("{\"code\":7.9,\"message\":null}")
                                             << "翻译请求失败|7|-";
        // Success is judged on the number before it is cut: 0.5 is not zero, so the call fails
        // even though the reported code reads 0.
        QTest::newRow("200 with fractional code") << FakeBackEnd::rawReply("{\"code\":0.5,\"data\":{}}")
                                                  << "翻译请求失败|0|-";
        QTest::newRow("200 data not an object") << FakeBackEnd::rawReply("{\"code\":0,\"data\":[]}")
                                                << "翻译返回格式错误|-|-";
        // A code sent as text is a decoding error. It is reported inside the client's own
        // exception type, with neither code nor status.
        QTest::newRow("code of the wrong type is wrapped")
            << FakeBackEnd::rawReply("{\"code\":\"0\",\"data\":{}}") << "翻译请求失败：\"code\" must be a number|-|-";
    }
    void decodeFailures() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(QString, expected);
        Fixture f;
        f.backEnd.on("POST", "/api/v1/translation/article", reply);
        QCOMPARE(failureOf(f.client.translateArticle("T", "S", {}, "en", "fr")), expected);
    }

    void connectionFailuresAreWrapped() {
        // The short timeout keeps the wait for a server that never answers brief. The two calls
        // also use different message prefixes, one for the language list and one for articles.
        Fixture silent({}, 200ms);
        silent.backEnd.on("GET", "/api/v1/translation/languages", {.mode = FakeBackEnd::Mode::NeverAnswer});
        QVERIFY(failureOf(silent.client.fetchLanguages()).startsWith(QStringLiteral("无法连接翻译后台：")));

        Fixture closed;
        closed.backEnd.on("POST", "/api/v1/translation/article", {.mode = FakeBackEnd::Mode::CloseEarly});
        QVERIFY(failureOf(closed.client.translateArticle("T", "S", {}, "en", "fr"))
                    .startsWith(QStringLiteral("翻译请求失败：")));
    }

    void languageList() {
        Fixture f;
        // The first three entries survive and the last three are dropped for an empty code, a
        // non-object and a missing code. For the English name, nameEn wins over name_en, and the
        // code itself is used when neither gives a name, as with "xx". The text "yes" does not
        // count as popular.
        const QJsonArray languages{
            QJsonObject{{"code", "fr"}, {"name_en", "French"}, {"name", "法语"}, {"popular", true}},
            QJsonObject{{"code", "ur"}, {"nameEn", "Urdu"}, {"name_en", "ignored"}, {"rtl", true}},
            QJsonObject{{"code", "xx"}, {"nameEn", QJsonValue::Null}, {"popular", "yes"}},
            QJsonObject{{"code", ""}, {"nameEn", "Dropped"}},
            "not an object",
            QJsonObject{{"name", "no code"}},
        };
        // This reply has no code member at all and must still be taken as a success.
        f.backEnd.on("GET", "/api/v1/translation/languages",
                     FakeBackEnd::rawReply(QJsonDocument(QJsonObject{{"data", QJsonObject{{"languages", languages}}}}).toJson()));
        const QList<TranslationLanguage> result = testing::runTask(f.client.fetchLanguages());
        QCOMPARE(result, (QList<TranslationLanguage>{{"fr", "法语", "French", true, false},
                                                     {"ur", "", "Urdu", false, true},
                                                     {"xx", "", "xx", false, false}}));
    }

    void languageListNotAList() {
        Fixture f;
        f.backEnd.on("GET", "/api/v1/translation/languages", FakeBackEnd::envelopeReply(QJsonObject{{"languages", "fr"}}));
        QCOMPARE(failureOf(f.client.fetchLanguages()), QStringLiteral("翻译语言列表格式错误|-|-"));
    }
};

QTEST_GUILESS_MAIN(TranslationApiTest)
#include "translation_api_test.moc"
