/*
 * Drives ContentApiClient through the real Qt HTTP transport against a fake back end and checks
 * both what goes over the wire and what comes back as stories. A test first registers a reply for
 * a method and path, then runs the client's coroutine to its end with runTask, and finally
 * inspects the result or the requests the fake recorded. Table tests take their rows from the
 * `_data` slot of the same name. Feed errors are expected to throw, while leaderboard, comment
 * posting and reading events are expected to turn a bad status into an empty list, false or
 * silence.
 */
#include "fake_back_end.h"
#include "fake_platform.h"
#include "run_task.h"

#include "core/services/content_api.h"
#include "core/services/json_values.h"
#include "core/services/story_limits.h"
#include "platform/qt_http_transport.h"

#include <QJsonArray>
#include <QTest>

#include <limits>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

// The smallest item the feed tests expect to be accepted: an id and a non-empty title. Everything
// else is left out, so the reader's defaults apply.
QJsonObject item(const QString &id, const QString &title) {
    return QJsonObject{{"id", id}, {"title", title}};
}

// The feed nests its list under "items", whereas the leaderboard and comments replies carry the
// bare array as their data.
QJsonObject feedData(const QJsonArray &items) { return QJsonObject{{"items", items}}; }

// The message of whatever the call throws, or "no error".
template <typename T>
QString errorOf(QCoro::Task<T> task) {
    // The task is created by the caller but awaited here, so an exception stored in the coroutine
    // is rethrown inside this try. Exception types not listed below pass through to the test.
    try {
        testing::runTask(std::move(task));
    } catch (const ContentApiException &e) {
        // The prefix keeps a service error apart from the parse and transport errors, so an
        // expected string pins both the kind and the message.
        return QStringLiteral("ContentApiException: ") + e.message();
    } catch (const JsonTypeException &) {
        return QStringLiteral("JsonTypeException");
    } catch (const JsonParseException &) {
        return QStringLiteral("JsonParseException");
    } catch (const platform::HttpTransportException &e) {
        return e.isTimeout() ? QStringLiteral("timeout") : e.isTooLarge() ? QStringLiteral("too large") : QStringLiteral("transport");
    }
    return QStringLiteral("no error");
}

// Member order matters: the client's initializer reads backEnd's address and copies the clock
// pointer, so both must be declared before it. Destruction runs in reverse, so the client goes
// before the back end it talks to.
struct Fixture {
    FakeBackEnd backEnd;
    // Shared with the client, so a test can compare a date filled in by the client with the
    // clock's own time.
    std::shared_ptr<testing::FakeClock> clock = std::make_shared<testing::FakeClock>();
    // The two extra slashes make every test that uses the fixture depend on the base address being
    // trimmed; otherwise the request path would not match the registered one.
    ContentApiClient client{backEnd.baseAddress() + "//", 2s, std::make_unique<platform::QtHttpTransport>(), clock};

    void feed(const FakeBackEnd::Reply &reply) { backEnd.on("GET", "/api/v1/feed", reply); }
    QList<NewsArticle> fetch(AppLanguage language = AppLanguage::English) {
        return testing::runTask(client.fetchFeed(language));
    }
};

} // namespace

// Qt Test runs each private slot as a test, except the `_data` slots, which it calls only to fill
// the table for their namesake. A slot with a table runs once per row.
class ContentApiTest : public QObject {
    Q_OBJECT

private slots:
    void feedRequestLineAndHeaders() {
        Fixture f;
        f.feed(FakeBackEnd::envelopeReply(feedData({})));
        f.fetch(AppLanguage::Chinese);
        QCOMPARE(f.backEnd.requests().size(), 1);
        const auto &request = f.backEnd.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QStringLiteral("/api/v1/feed")); // trailing slashes of the base are dropped
        QCOMPARE(request.query.toString(QUrl::FullyEncoded),
                 QStringLiteral("lang=zh-CN&section=top&page=1&pageSize=100&sort=latest"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        // Reading the feed is anonymous: neither a client key nor a token may be sent.
        QVERIFY(!request.hasHeader("X-Client-Key"));
        QVERIFY(!request.hasHeader("Authorization"));
    }

    void feedFailures_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<QString>("expected");
        // A non-zero code fails the call even though the HTTP status and the data are fine. The
        // server's message is shown when there is one; the next row shows the fixed text used when
        // it is absent.
        QTest::newRow("code not 0 with message")
            << FakeBackEnd::envelopeReply(feedData({}), 3, "维护中") << "ContentApiException: 维护中";
        QTest::newRow("code not 0 without message")
            << FakeBackEnd::rawReply(R"({"code":3})") << "ContentApiException: 内容接口返回错误";
        QTest::newRow("numeric message becomes text")
            << FakeBackEnd::envelopeReply(feedData({}), 7, 42) << "ContentApiException: 42";
        // The data here is valid, so the row proves that a missing code is treated as a failure
        // and not as 0.
        QTest::newRow("no code") << FakeBackEnd::rawReply(R"({"data":{"items":[]}})")
                                 << "ContentApiException: 内容接口返回错误";
        QTest::newRow("body is a list") << FakeBackEnd::rawReply("[1,2]") << "ContentApiException: 内容接口返回错误";
        // The envelope says code 0, so only the HTTP status can cause this error.
        QTest::newRow("HTTP 500") << FakeBackEnd::envelopeReply(feedData({}), 0, QJsonValue::Null, 500)
                                  << "ContentApiException: 内容接口 HTTP 500";
        QTest::newRow("not JSON") << FakeBackEnd::rawReply("<html>oops</html>") << "JsonParseException";
        // A body or views field of the wrong type fails the whole feed, unlike a missing field,
        // which gets a default, and unlike an item without id or title, which is skipped.
        QTest::newRow("body of a wrong type")
            << FakeBackEnd::envelopeReply(feedData({QJsonObject{{"id", "a"}, {"title", "T"}, {"body", "text"}}}))
            << "JsonTypeException";
        QTest::newRow("views of a wrong type")
            << FakeBackEnd::envelopeReply(feedData({QJsonObject{{"id", "a"}, {"title", "T"}, {"views", "many"}}}))
            << "JsonTypeException";
        FakeBackEnd::Reply slow = FakeBackEnd::envelopeReply(feedData({}));
        // The fake holds the request open, so the client's own time-out has to end the call.
        slow.mode = FakeBackEnd::Mode::NeverAnswer;
        QTest::newRow("no answer within the time-out") << slow << "timeout";
    }

    void feedFailures() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(QString, expected);
        FakeBackEnd backEnd;
        backEnd.on("GET", "/api/v1/feed", reply);
        // The short time-out keeps the row that never gets an answer quick. It applies to the
        // other rows too, so their replies must arrive within 300 ms.
        ContentApiClient client(backEnd.baseAddress(), 300ms, std::make_unique<platform::QtHttpTransport>());
        QCOMPARE(errorOf(client.fetchFeed(AppLanguage::English)), expected);
    }

    void feedSuccesses_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("code 0.0 counts as success")
            << QByteArray(R"({"code":0.0,"data":{"items":[{"id":"a","title":"A"}]}})") << QStringList{"a"};
        // With a success code, data of an unexpected shape gives an empty feed instead of an
        // error, in this row and the next.
        QTest::newRow("items not a list") << QByteArray(R"({"code":0,"data":{"items":"x"}})") << QStringList{};
        QTest::newRow("data not an object") << QByteArray(R"({"code":0,"data":[]})") << QStringList{};
        // Of the five entries two survive: the first takes its id from articleId, and the last has
        // its numeric id 5 turned into "5". The empty title, the missing id and the bare 7 each
        // drop their entry without failing the rest.
        QTest::newRow("articleId when id is missing, bad items skipped")
            << QByteArray(R"({"code":0,"data":{"items":[{"articleId":"a1","title":"A"},{"id":"b","title":""},)"
                          R"({"title":"no id"},7,{"id":5,"title":"numeric id"}]}})")
            << QStringList{"a1", "5"};
    }

    void feedSuccesses() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        Fixture f;
        f.feed(FakeBackEnd::rawReply(body));
        QStringList got;
        for (const auto &article : f.fetch()) {
            got << article.id();
        }
        QCOMPARE(got, ids);
    }

    // Numbers in the places that hold text (ids, tags) read as their exact decimal text.
    void numbersBecomeTheirText_data() {
        // QByteArray must be spelled out in the rows, because Qt Test stores a plain string
        // literal as a QString, which would not match this column.
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << QByteArray("2") << "2";
        // A double has 53 bits of precision, so this value and its neighbour in the next row would
        // come out as the same text if either passed through one. Likewise 2^53 + 1 would turn
        // into 9007199254740992.
        QTest::newRow("19 digits") << QByteArray("1234567890123456789") << "1234567890123456789";
        QTest::newRow("its neighbour") << QByteArray("1234567890123456788") << "1234567890123456788";
        QTest::newRow("2^53 + 1") << QByteArray("9007199254740993") << "9007199254740993";
        QTest::newRow("largest 64-bit") << QByteArray("9223372036854775807") << "9223372036854775807";
        QTest::newRow("smallest 64-bit") << QByteArray("-9223372036854775808") << "-9223372036854775808";
        QTest::newRow("10^15 written with an exponent") << QByteArray("1e15") << "1000000000000000";
        QTest::newRow("whole, with a decimal point") << QByteArray("2.0") << "2";
        QTest::newRow("a fraction") << QByteArray("2.5") << "2.5";
        QTest::newRow("beyond 64 bits") << QByteArray("1e300") << "1e+300";
    }

    void numbersBecomeTheirText() {
        QFETCH(QByteArray, number);
        QFETCH(QString, text);
        Fixture f;
        // The number is spliced into the raw JSON so that its spelling, such as 2.0 or 1e15,
        // reaches the parser unchanged. It appears as both id and tag, so one row checks both
        // places.
        f.feed(FakeBackEnd::rawReply(R"({"code":0,"data":{"items":[{"id":)" + number + R"(,"title":"T","tags":[)" +
                                     number + "]}]}}"));
        const QList<NewsArticle> articles = f.fetch();
        QCOMPARE(articles.size(), 1);
        QCOMPARE(articles.first().id(), text);
        QCOMPARE(articles.first().textFor(AppLanguage::English).tags(), QStringList{text});
    }

    // Views beyond what 64 bits hold are held at the ends of the range.
    void viewsAreClamped_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<qint64>("views");
        QTest::newRow("fraction cut") << QByteArray("1234.9") << qint64(1234);
        // The largest qint64 has no exact double; the nearest one is 2^63, one too high. The value
        // must therefore be read as an integer.
        QTest::newRow("largest 64-bit, exactly") << QByteArray("9223372036854775807") << std::numeric_limits<qint64>::max();
        QTest::newRow("far above") << QByteArray("1e300") << std::numeric_limits<qint64>::max();
        // This is 2^63, one past the largest qint64. Converting an out-of-range double to an
        // integer is undefined in C++, so the range has to be checked before the conversion.
        QTest::newRow("just above") << QByteArray("9223372036854775808") << std::numeric_limits<qint64>::max();
        QTest::newRow("far below") << QByteArray("-1e300") << std::numeric_limits<qint64>::min();
    }

    void viewsAreClamped() {
        QFETCH(QByteArray, number);
        QFETCH(qint64, views);
        Fixture f;
        f.feed(FakeBackEnd::rawReply(R"({"code":0,"data":{"items":[{"id":"v","title":"T","views":)" + number + "}]}}"));
        QCOMPARE(f.fetch().first().views(), views);
    }

    void itemIsReadIntoAStory() {
        Fixture f;
        // Mixes well-formed fields with odd ones, so that each reading rule shows up in the checks
        // below.
        const QJsonObject full{
            {"id", "s1"}, {"title", "Rain"}, {"subtitle", "  "}, {"summary", "Wet."}, {"category", "tech"},
            {"source", "Wire"}, {"sourceUrl", "https://wire.example"}, {"views", 1234.9}, {"featured", true},
            {"breaking", "yes"}, {"audio", QJsonObject{{"available", true}}}, {"publishedAt", "2026-03-14T08:00:00.123456Z"},
            {"tags", QJsonArray{"a", 2}},
            {"body", QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", "One."}}, QJsonObject{{"type", "image"}},
                                QJsonObject{{"type", "paragraph"}}, "loose"}}};
        f.feed(FakeBackEnd::envelopeReply(feedData({full})));
        const QList<NewsArticle> articles = f.fetch(AppLanguage::French);
        QCOMPARE(articles.size(), 1);
        const NewsArticle &a = articles.first();
        // The story holds one text only, filed under the language that was asked for.
        QCOMPARE(a.texts().codes(), QStringList{"fr"});
        const ArticleText &text = a.textFor(AppLanguage::French);
        QCOMPARE(text.title(), QStringLiteral("Rain"));
        // A subtitle of blanks counts as no subtitle.
        QVERIFY(!text.subtitle().has_value());
        // Four body entries give two paragraphs: the image and the loose string are dropped, while
        // a paragraph without text stays as an empty string.
        QCOMPARE(text.paragraphs(), (QStringList{"One.", ""}));
        QCOMPARE(text.tags(), (QStringList{"a", "2"}));
        QCOMPARE(a.category(), NewsCategory(NewsCategory::Tech));
        QCOMPARE(a.views(), 1234);
        QVERIFY(a.featured());
        QVERIFY(!a.breaking()); // only the JSON value true counts
        QVERIFY(a.audioAvailable());
        // QDateTime stops at milliseconds, so .123456 is split: 123 goes into the date and the
        // remaining 456 microseconds into a field of their own.
        QCOMPARE(a.publishedAt(), QDateTime(QDate(2026, 3, 14), QTime(8, 0, 0, 123), Qt::UTC));
        QCOMPARE(a.publishedAtMicrosecond(), 456);
    }

    void defaultsOfAnItem() {
        Fixture f;
        f.feed(FakeBackEnd::envelopeReply(feedData({item("x", "T")})));
        const NewsArticle a = f.fetch().first();
        QCOMPARE(a.category(), NewsCategory(NewsCategory::Top));
        QCOMPARE(a.source(), QStringLiteral("QUORVANE"));
        QCOMPARE(a.publishedAt(), f.clock->now()); // no date: the time of reading
        QCOMPARE(a.imageAsset(), QStringLiteral("default-cover.png"));
        QCOMPARE(a.imageUrl(), QString());
    }

    void imageAddresses_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("url");
        QTest::newRow("absolute") << "https://cdn.example/a/b.jpg" << "b.jpg" << "https://cdn.example/a/b.jpg";
        // The fake's address is known only at run time, so {base} stands in for it until the test
        // replaces it.
        QTest::newRow("leading slash") << "/media/c.png" << "c.png" << "{base}/media/c.png";
        // Only an absolute address or a leading slash yields a URL; other relative names give just
        // the asset, taken from the last path segment.
        QTest::newRow("relative path") << "media/d.png" << "d.png" << "";
        QTest::newRow("bare name") << "e.jpg" << "e.jpg" << "";
        // The last segment is empty, so the asset falls back to the default cover, yet the URL is
        // still built.
        QTest::newRow("ends in a slash") << "/media/" << "default-cover.png" << "{base}/media/";
    }

    void imageAddresses() {
        QFETCH(QString, image);
        QFETCH(QString, asset);
        QFETCH(QString, url);
        FakeBackEnd backEnd;
        backEnd.on("GET", "/api/v1/feed",
                   FakeBackEnd::envelopeReply(feedData({QJsonObject{{"id", "i"}, {"title", "T"}, {"image", image}}})));
        // Slashes at the end of the base address are trimmed, as for every request.
        ContentApiClient client(backEnd.baseAddress() + "//", 2s, std::make_unique<platform::QtHttpTransport>());
        const NewsArticle a = testing::runTask(client.fetchFeed(AppLanguage::English)).first();
        QCOMPARE(a.imageAsset(), asset);
        QCOMPARE(a.imageUrl(), QString(url).replace("{base}", backEnd.baseAddress()));
    }

    void leaderboardIgnoresTheCode() {
        Fixture f;
        // Code 5 would fail the feed, but here the entries are still returned.
        f.backEnd.on("GET", "/api/v1/leaderboard", FakeBackEnd::envelopeReply(QJsonArray{item("l1", "L")}, 5));
        const auto articles = testing::runTask(f.client.fetchLeaderboard(AppLanguage::Korean, "views"));
        QCOMPARE(articles.size(), 1);
        QCOMPARE(articles.first().id(), QStringLiteral("l1"));
        QCOMPARE(f.backEnd.requests().first().query.toString(QUrl::FullyEncoded),
                 QStringLiteral("lang=ko&kind=views&period=week&limit=20"));

        // Registering the route again replaces the earlier reply. An HTTP error gives an empty
        // ranking and does not throw.
        f.backEnd.on("GET", "/api/v1/leaderboard", FakeBackEnd::envelopeReply(QJsonArray{item("l1", "L")}, 0, {}, 503));
        QVERIFY(testing::runTask(f.client.fetchLeaderboard(AppLanguage::Korean, "views")).isEmpty());
    }

    // A back end that sends more than asked gets cut to what the route asks for: 20 leaderboard entries,
    // 100 feed stories.
    void listsTakeAtMostWhatTheyAskFor() {
        Fixture f;
        QJsonArray many;
        // 5000 entries exceed both limits, and their ids count up from "0", so the first id shows
        // that the cut keeps the front of the list.
        for (int i = 0; i < 5000; ++i) {
            many.append(item(QString::number(i), "T"));
        }
        f.backEnd.on("GET", "/api/v1/leaderboard", FakeBackEnd::envelopeReply(many));
        const auto ranked = testing::runTask(f.client.fetchLeaderboard(AppLanguage::English, "read"));
        QCOMPARE(ranked.size(), 20);
        QCOMPARE(ranked.first().id(), QStringLiteral("0"));
        f.feed(FakeBackEnd::envelopeReply(feedData(many)));
        QCOMPARE(f.fetch().size(), 100);
    }

    void overlongTextsAreCutAndMarked() {
        Fixture f;
        // Four fields of a million characters plus 10,000 tags of 200 make an answer of about 6
        // MB. It must stay under the transport's size limit, or the call would fail before any
        // text is cut.
        const QString huge(1'000'000, u'x');
        QJsonArray tags;
        for (int i = 0; i < 10'000; ++i) {
            tags.append(huge.left(200));
        }
        // An emoji straddling the title's cut must not be split in half.
        const QString title = QString(StoryLimits::kTitleChars - 2, u'a') + QStringLiteral("😀") + huge.left(10);
        f.feed(FakeBackEnd::envelopeReply(feedData({QJsonObject{
            {"id", "big"}, {"title", title}, {"summary", huge}, {"subtitle", huge}, {"source", huge}, {"tags", tags},
            {"body", QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", huge}},
                                QJsonObject{{"type", "paragraph"}, {"text", "short"}}}}}})));
        const ArticleText text = f.fetch().first().textFor(AppLanguage::English);
        // One short of the limit because of the emoji, which takes two UTF-16 units. With a limit
        // of 10, the title starts with 8 letters and the emoji; keeping 9 units plus the ellipsis
        // would leave half an emoji, so 8 letters and the ellipsis remain, 9 in all.
        QCOMPARE(text.title().size(), StoryLimits::kTitleChars - 1);
        QVERIFY(text.title().endsWith(QStringLiteral("a…")));
        QCOMPARE(text.summary().size(), StoryLimits::kSummaryChars);
        QVERIFY(text.summary().endsWith(u'…'));
        QCOMPARE(text.subtitle()->size(), StoryLimits::kSubtitleChars);
        QCOMPARE(text.paragraphs().first().size(), StoryLimits::kParagraphChars);
        // Cutting one paragraph does not drop those after it.
        QCOMPARE(text.paragraphs().last(), QStringLiteral("short"));
        QCOMPARE(text.tags().size(), StoryLimits::kTags);
        QCOMPARE(text.tags().first().size(), StoryLimits::kTagChars);
        QVERIFY(text.tags().first().endsWith(u'…'));
    }

    void anAnswerOverTheLimitFailsTheFeed() {
        Fixture f;
        FakeBackEnd::Reply endless = FakeBackEnd::rawReply("[1,");
        // The size limit has to be hit before the fixture's 2 s time-out, since errorOf would
        // otherwise report "timeout".
        endless.mode = FakeBackEnd::Mode::Endless;
        f.feed(endless);
        QCOMPARE(errorOf(f.client.fetchFeed(AppLanguage::English)), QStringLiteral("too large"));
    }

    // A number no double holds reads as null, so only its field falls back to its default.
    void numbersOutOfRangeReadAsTheirDefault_data() {
        QTest::addColumn<QByteArray>("views");
        QTest::newRow("1e400") << QByteArray("1e400");
        QTest::newRow("-1e400") << QByteArray("-1e400");
        QTest::newRow("1e-400") << QByteArray("1e-400");
        // About 10^5000, far beyond the largest double of roughly 1.8 × 10^308, though written
        // without an exponent.
        QTest::newRow("5000 digits") << QByteArray(5000, '9');
    }

    void numbersOutOfRangeReadAsTheirDefault() {
        QFETCH(QByteArray, views);
        Fixture f;
        // The title holds a number-like text and an escaped quote: texts are left alone.
        f.feed(FakeBackEnd::rawReply("{\"code\":0,\"data\":{\"items\":[{\"id\":\"a\",\"title\":\"1e400 \\\" [9e999]\","
                                     "\"views\":" + views + "},{\"id\":\"b\",\"title\":\"B\",\"views\":7}]}}"));
        const QList<NewsArticle> articles = f.fetch();
        QCOMPARE(articles.size(), 2);
        // Handling of such numbers must follow string boundaries and escapes: taking the escaped
        // quote for the end of the title would expose 9e999 as if it were a number.
        QCOMPARE(articles[0].textFor(AppLanguage::English).title(), QStringLiteral("1e400 \" [9e999]"));
        QCOMPARE(articles[0].views(), 0);
        // The second item shows that the bad number spoils neither the rest of the document nor
        // later views.
        QCOMPARE(articles[1].views(), 7);
    }

    void commentsUseAnEncodedPath() {
        Fixture f;
        // The slash inside the id has to be sent as %2F; left bare, it would split the id into two
        // path segments.
        f.backEnd.on("GET", "/api/v1/articles/a%20b%2Fc/comments",
                     FakeBackEnd::envelopeReply(QJsonArray{QJsonObject{{"body", "hi"}}, 3}));
        const auto comments = testing::runTask(f.client.fetchComments("a b/c"));
        // The bare 3 in the list is skipped, since only objects count as comments.
        QCOMPARE(comments.size(), 1);
        QCOMPARE(comments.first().value("body").toString(), QStringLiteral("hi"));
    }

    void postCommentDependsOnTheStatusAlone() {
        Fixture f;
        // The replies are handed out in order: status 200 with code 9 must read as success, and
        // 401 as false without an exception.
        f.backEnd.onSequence("POST", "/api/v1/articles/a1/comments",
                             {FakeBackEnd::rawReply(R"({"code":9})", 200), FakeBackEnd::rawReply("{}", 401)});
        QVERIFY(testing::runTask(f.client.postComment("a1", "Nice", "tok")));
        QVERIFY(!testing::runTask(f.client.postComment("a1", "Nice", "tok")));
        const auto &request = f.backEnd.requests().first();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.body, QByteArray(R"({"body":"Nice"})"));
    }

    void readingEventBodyAndSilence() {
        Fixture f;
        f.backEnd.on("POST", "/api/v1/reading-events", FakeBackEnd::rawReply("nope", 500));
        testing::runTask(f.client.recordReading("a\"1", 90, true));
        const auto &request = f.backEnd.requests().first();
        // The quote in the id must be escaped. The key order is pinned too: QJsonObject writes its
        // keys sorted, which would put "completed" before "progress".
        QCOMPARE(request.body, QByteArray("{\"articleId\":\"a\\\"1\",\"progress\":90,\"completed\":true}"));
        QVERIFY(!request.hasHeader("Authorization"));

        // No server is expected on this port, so the call fails in the transport, not with an HTTP
        // status. An exception escaping runTask would fail the test.
        ContentApiClient unreachable("http://127.0.0.1:1", 300ms, std::make_unique<platform::QtHttpTransport>());
        testing::runTask(unreachable.recordReading("a1", 10, false)); // must not throw
    }
};

// Starts a QCoreApplication, which the network code needs for its event loop, without requiring a
// display. The moc output is included below because the Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(ContentApiTest)
#include "content_api_test.moc"
