#include "fake_back_end.h"
#include "run_task.h"

#include "core/services/json_values.h"
#include "core/services/notifications_api.h"
#include "platform/qt_http_transport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

const QString kListPath = QStringLiteral("/api/v1/notifications");
const QString kReadPath = QStringLiteral("/api/v1/notifications/read");

struct Fixture {
    explicit Fixture(std::chrono::milliseconds timeout = 2s)
        : client(backEnd.baseAddress(), timeout, std::make_unique<platform::QtHttpTransport>()) {}

    FakeBackEnd backEnd;
    NotificationsApiClient client;
};

// What the call ended with: "ok", "refused: <message>" or "type error".
template <typename T>
QString outcomeOf(QCoro::Task<T> task) {
    try {
        testing::runTask(std::move(task));
    } catch (const NotificationsApiException &e) {
        return QStringLiteral("refused: ") + e.message();
    } catch (const JsonTypeException &) {
        return QStringLiteral("type error");
    }
    return QStringLiteral("ok");
}

} // namespace

class NotificationsApiTest : public QObject {
    Q_OBJECT

private slots:
    void requestsCarryTheirBodiesAndHeaders() {
        Fixture f;
        f.backEnd.on("GET", kListPath, FakeBackEnd::envelopeReply(QJsonObject{{"items", QJsonArray{}}, {"unreadCount", 4}}));
        f.backEnd.on("POST", kReadPath, FakeBackEnd::envelopeReply(QJsonObject{{"unreadCount", 2.9}}));
        QCOMPARE(testing::runTask(f.client.fetch("tok")).unreadCount, 4);
        QCOMPARE(testing::runTask(f.client.markRead("tok", {9007199254740993LL})), 2);
        QCOMPARE(testing::runTask(f.client.markAllRead("tok")), 2);

        const QList<FakeBackEnd::Request> &requests = f.backEnd.requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].query.toString(), QStringLiteral("limit=30"));
        QCOMPARE(requests[1].body, QByteArray("{\"ids\":[9007199254740993]}"));
        QCOMPARE(requests[2].body, QByteArray("{\"all\":true}"));
        for (const FakeBackEnd::Request &request : requests) {
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QCOMPARE(request.header("Accept"), QByteArray("application/json"));
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        }
    }

    void outcomes_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("500 with a success envelope") << FakeBackEnd::rawReply("{\"code\":0,\"data\":{\"items\":[]}}", 500)
                                                     << "ok";
        QTest::newRow("data null") << FakeBackEnd::rawReply("{\"code\":0,\"data\":null}") << "ok";
        QTest::newRow("401 not JSON") << FakeBackEnd::rawReply("denied", 401, "text/plain")
                                      << "refused: 通知服务返回异常";
        QTest::newRow("401 with a success envelope") << FakeBackEnd::rawReply("{\"code\":0,\"data\":{}}", 401)
                                                     << "refused: 请先登录";
        QTest::newRow("a list") << FakeBackEnd::rawReply("[1]") << "refused: 通知服务返回异常";
        QTest::newRow("code not 0 with message") << FakeBackEnd::rawReply("{\"code\":5,\"message\":\"维护中\"}")
                                                 << "refused: 维护中";
        QTest::newRow("code missing") << FakeBackEnd::rawReply("{\"data\":{}}") << "refused: 通知服务暂不可用";
        QTest::newRow("data a list") << FakeBackEnd::rawReply("{\"code\":0,\"data\":[]}") << "type error";
        QTest::newRow("items an object") << FakeBackEnd::rawReply("{\"code\":0,\"data\":{\"items\":{}}}") << "type error";
        QTest::newRow("id as text") << FakeBackEnd::rawReply("{\"code\":0,\"data\":{\"items\":[{\"id\":\"7\"}]}}")
                                    << "type error";
    }
    void outcomes() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(QString, expected);
        Fixture f;
        f.backEnd.on("GET", kListPath, reply);
        QCOMPARE(outcomeOf(f.client.fetch("tok")), expected);
    }

    void transportFailuresAreUnavailable() {
        Fixture silent(200ms);
        silent.backEnd.on("GET", kListPath, {.mode = FakeBackEnd::Mode::NeverAnswer});
        QCOMPARE(outcomeOf(silent.client.fetch("tok")), QStringLiteral("refused: 通知服务暂不可用"));

        Fixture closed;
        closed.backEnd.on("POST", kReadPath, {.mode = FakeBackEnd::Mode::CloseEarly});
        QCOMPARE(outcomeOf(closed.client.markAllRead("tok")), QStringLiteral("refused: 通知服务暂不可用"));
    }

    void readsTheInbox() {
        Fixture f;
        const QJsonArray items{
            QJsonObject{{"id", 3.7}, {"title", "T"}, {"body", "B"}, {"url", "https://x.test/a"}, {"kind", "breaking"},
                        {"read", true}, {"createdAt", "2026-03-01T09:05:03.250Z"}},
            "not an object",
            QJsonObject{{"title", QJsonValue::Null}, {"read", "true"}, {"createdAt", "yesterday"}},
            QJsonObject{{"id", 5}, {"kind", QJsonValue::Null}},
        };
        f.backEnd.on("GET", kListPath, FakeBackEnd::envelopeReply(QJsonObject{{"items", items}}));
        const NotificationsPage page = testing::runTask(f.client.fetch("tok"));
        QCOMPARE(page.unreadCount, 0);
        QCOMPARE(page.items.size(), 3);

        const AppNotification &full = page.items[0];
        QCOMPARE(full.id, 3);
        QCOMPARE(full.title, QStringLiteral("T"));
        QCOMPARE(full.body, QStringLiteral("B"));
        QCOMPARE(full.url, QStringLiteral("https://x.test/a"));
        QCOMPARE(full.kind, QStringLiteral("breaking"));
        QVERIFY(full.read);
        QCOMPARE(full.createdAt, std::optional(QDateTime(QDate(2026, 3, 1), QTime(9, 5, 3, 250), Qt::UTC)));

        const AppNotification &bare = page.items[1];
        QCOMPARE(bare.id, 0);
        QCOMPARE(bare.title, QString());
        QCOMPARE(bare.kind, QStringLiteral("system"));
        QVERIFY(!bare.read); // only true itself reads as read
        QVERIFY(!bare.createdAt);

        QCOMPARE(page.items[2].id, 5);
        QCOMPARE(page.items[2].kind, QStringLiteral("system"));
        QVERIFY(!page.items[2].createdAt);
    }

    void markReadCounts_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty data") << QByteArray("{\"code\":0,\"data\":{}}") << "0";
        QTest::newRow("null count") << QByteArray("{\"code\":0,\"data\":{\"unreadCount\":null}}") << "0";
        QTest::newRow("count as text") << QByteArray("{\"code\":0,\"data\":{\"unreadCount\":\"3\"}}") << "type error";
    }
    void markReadCounts() {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        Fixture f;
        f.backEnd.on("POST", kReadPath, FakeBackEnd::rawReply(body));
        QString outcome;
        try {
            outcome = QString::number(testing::runTask(f.client.markAllRead("tok")));
        } catch (const JsonTypeException &) {
            outcome = QStringLiteral("type error");
        }
        QCOMPARE(outcome, expected);
    }
};

QTEST_GUILESS_MAIN(NotificationsApiTest)
#include "notifications_api_test.moc"
