#include "fake_back_end.h"
#include "run_task.h"

#include "core/services/interests_api.h"
#include "platform/qt_http_transport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

struct Fixture {
    explicit Fixture(std::chrono::milliseconds timeout = 2s)
        : client(backEnd.baseAddress() + "//", timeout, std::make_unique<platform::QtHttpTransport>()) {}

    FakeBackEnd backEnd;
    InterestsApiClient client;
};

// What the call threw, as "message|status" ("-" for none), or "no error".
QString failureOf(QCoro::Task<InterestsSnapshot> task) {
    try {
        testing::runTask(std::move(task));
    } catch (const InterestsApiException &e) {
        return e.message() + '|' + (e.status() ? QString::number(*e.status()) : QStringLiteral("-"));
    }
    return QStringLiteral("no error");
}

QJsonObject snapshotJson() {
    return QJsonObject{{"channels", QJsonArray{QJsonObject{{"slug", "world"}, {"name", "World"}}}},
                       {"tags", QJsonArray{QJsonObject{{"slug", "ai"}, {"name", QJsonValue::Null}}}},
                       {"customTags", QJsonArray{QJsonObject{{"slug", "c1"}, {"name", "Mine"}, {"keywords", QJsonArray{"a", 2}}}}}};
}

using Call = std::function<QCoro::Task<InterestsSnapshot>(InterestsApiClient &)>;

} // namespace

Q_DECLARE_METATYPE(Call)

class InterestsApiTest : public QObject {
    Q_OBJECT

private slots:
    void routesBodiesAndHeaders_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("fetch") << Call([](InterestsApiClient &c) { return c.fetch("tok"); }) << QByteArray("GET")
                               << "/api/v1/interests" << QByteArray();
        QTest::newRow("channel") << Call([](InterestsApiClient &c) { return c.setChannel("tok", "world", true); })
                                 << QByteArray("POST") << "/api/v1/interests/channels"
                                 << QByteArray("{\"slug\":\"world\",\"follow\":true}");
        QTest::newRow("tag") << Call([](InterestsApiClient &c) { return c.setTag("tok", "ai", false); })
                             << QByteArray("POST") << "/api/v1/interests/tags"
                             << QByteArray("{\"slug\":\"ai\",\"follow\":false}");
        QTest::newRow("create") << Call([](InterestsApiClient &c) {
            return c.createCustomTag("tok", "气候", {"rain", "海平面"});
        }) << QByteArray("POST") << "/api/v1/interests/custom-tags"
           << QString("{\"name\":\"气候\",\"keywords\":[\"rain\",\"海平面\"]}").toUtf8();
        QTest::newRow("create without keywords")
            << Call([](InterestsApiClient &c) { return c.createCustomTag("tok", "n", {}); }) << QByteArray("POST")
            << "/api/v1/interests/custom-tags" << QByteArray("{\"name\":\"n\",\"keywords\":[]}");
        QTest::newRow("delete") << Call([](InterestsApiClient &c) { return c.deleteCustomTag("tok", "c1"); })
                                << QByteArray("POST") << "/api/v1/interests/custom-tags"
                                << QByteArray("{\"action\":\"delete\",\"slug\":\"c1\"}");
    }
    void routesBodiesAndHeaders() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        Fixture f;
        f.backEnd.on(method, path, FakeBackEnd::envelopeReply(snapshotJson()));
        const InterestsSnapshot snapshot = testing::runTask(call(f.client));
        QCOMPARE(snapshot.channels, (QList<InterestChannel>{{"world", "World"}}));
        QCOMPARE(snapshot.tags, (QList<InterestTag>{{"ai", ""}}));
        QCOMPARE(snapshot.customTags, (QList<CustomInterestTag>{{"c1", "Mine"}}));

        QCOMPARE(f.backEnd.requests().size(), 1);
        const FakeBackEnd::Request &request = f.backEnd.requests().first();
        QCOMPARE(request.method, method);
        QCOMPARE(request.path, path);
        QCOMPARE(request.body, body);
        const QList<QPair<QByteArray, QByteArray>> expected{{"Content-Type", "application/json"},
                                                            {"Accept", "application/json"},
                                                            {"Authorization", "Bearer tok"}};
        for (const auto &header : expected) {
            QCOMPARE(request.header(header.first), header.second);
        }
    }

    void failures_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not JSON") << FakeBackEnd::rawReply("<html>", 502, "text/html")
                                  << "兴趣接口返回格式错误（HTTP 502）|502";
        QTest::newRow("a list") << FakeBackEnd::rawReply("[]", 200) << "兴趣接口返回格式错误（HTTP 200）|200";
        QTest::newRow("data a list") << FakeBackEnd::rawReply("{\"code\":0,\"data\":[]}") << "兴趣接口返回格式错误|-";
        QTest::newRow("data missing") << FakeBackEnd::rawReply("{\"code\":0}") << "兴趣接口返回格式错误|-";
        QTest::newRow("401 with message") << FakeBackEnd::envelopeReply(QJsonObject{}, 0, "登录已过期", 401)
                                          << "登录已过期|401";
        QTest::newRow("401 without message") << FakeBackEnd::rawReply("{\"code\":401}", 401) << "兴趣接口调用失败|401";
        QTest::newRow("code not 0") << FakeBackEnd::rawReply("{\"code\":3,\"message\":42,\"data\":{}}") << "42|200";
        QTest::newRow("code missing") << FakeBackEnd::rawReply("{\"data\":{}}") << "兴趣接口调用失败|200";
        QTest::newRow("a channel that is text")
            << FakeBackEnd::envelopeReply(QJsonObject{{"channels", QJsonArray{"world"}}})
            << "无法连接兴趣接口：every element of \"channels\" must be an object|-";
        QTest::newRow("tags not a list") << FakeBackEnd::envelopeReply(QJsonObject{{"tags", "ai"}})
                                         << "无法连接兴趣接口：\"tags\" must be a list|-";
    }
    void failures() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(QString, expected);
        Fixture f;
        f.backEnd.on("GET", "/api/v1/interests", reply);
        QCOMPARE(failureOf(f.client.fetch("tok")), expected);
    }

    void connectionFailuresAreWrapped() {
        Fixture silent(200ms);
        silent.backEnd.on("GET", "/api/v1/interests", {.mode = FakeBackEnd::Mode::NeverAnswer});
        const QString timedOut = failureOf(silent.client.fetch("tok"));
        QVERIFY2(timedOut.startsWith(QStringLiteral("无法连接兴趣接口：")) && timedOut.endsWith("|-"), qPrintable(timedOut));

        Fixture closed;
        closed.backEnd.on("POST", "/api/v1/interests/tags", {.mode = FakeBackEnd::Mode::CloseEarly});
        QVERIFY(failureOf(closed.client.setTag("tok", "ai", true)).startsWith(QStringLiteral("无法连接兴趣接口：")));
    }

    // Missing and null lists read as empty; elements keep their order; a fractional zero code succeeds.
    void readsPartialSnapshots() {
        Fixture f;
        f.backEnd.on("GET", "/api/v1/interests",
                     FakeBackEnd::rawReply("{\"code\":0.0,\"data\":{\"channels\":[{\"slug\":\"b\"},{\"name\":\"A\"}],"
                                           "\"customTags\":null}}"));
        const InterestsSnapshot snapshot = testing::runTask(f.client.fetch("tok"));
        QCOMPARE(snapshot.channels, (QList<InterestChannel>{{"b", ""}, {"", "A"}}));
        QVERIFY(snapshot.tags.isEmpty());
        QVERIFY(snapshot.customTags.isEmpty());
    }
};

QTEST_GUILESS_MAIN(InterestsApiTest)
#include "interests_api_test.moc"
