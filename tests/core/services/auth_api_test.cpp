#include "fake_back_end.h"
#include "fake_platform.h"
#include "run_task.h"

#include "core/services/auth_api.h"
#include "core/services/json_values.h"
#include "platform/qt_http_transport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using namespace quorvane;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

// What a call ends with: "ok", or the error's kind and text.
template <typename T>
QString outcomeOf(QCoro::Task<T> task) {
    try {
        testing::runTask(std::move(task));
    } catch (const MfaChallengeException &e) {
        return QStringLiteral("mfa [%1]").arg(e.challengeToken());
    } catch (const AuthException &e) {
        return QStringLiteral("auth %1: %2").arg(e.statusCode()).arg(e.message());
    } catch (const JsonTypeException &) {
        return QStringLiteral("json type");
    } catch (const JsonParseException &) {
        return QStringLiteral("json parse");
    } catch (const platform::HttpTransportException &e) {
        return e.isTimeout() ? QStringLiteral("timeout") : QStringLiteral("transport");
    }
    return QStringLiteral("ok");
}

QByteArray compact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

struct Fixture {
    FakeBackEnd backEnd;
    std::shared_ptr<testing::FakeClock> clock = std::make_shared<testing::FakeClock>();
    AuthApiClient client{backEnd.baseAddress() + "/", 2s, std::make_unique<platform::QtHttpTransport>(), clock};
};

// One answer that every operation reads as a success.
QJsonObject universalData() {
    return QJsonObject{{"token", "session-1"},
                       {"user", QJsonObject{{"id", 7}, {"email", "a@b.c"}}},
                       {"publicKey", QJsonObject{{"challenge", "xyz"}}},
                       {"challengeId", "ch-1"}};
}

using Call = std::function<QCoro::Task<>(AuthApiClient &)>;

template <typename T>
Call call(std::function<QCoro::Task<T>(AuthApiClient &)> f) {
    return [f](AuthApiClient &client) -> QCoro::Task<> { co_await f(client); };
}

} // namespace

class AuthApiTest : public QObject {
    Q_OBJECT

private slots:
    // Every operation: method, path, the exact body bytes, and Bearer only where a token is passed.
    void everyOperationSendsItsRequest() {
        const QDateTime readAt(QDate(2026, 3, 1), QTime(8, 5, 3, 250), Qt::UTC);
        const QJsonObject credential{{"id", "cred"}, {"type", "public-key"}};
        struct Case {
            const char *name;
            Call run;
            QByteArray method;
            QString path;
            QByteArray body;
            bool bearer;
        };
        using C = AuthApiClient;
        const QList<Case> cases{
            {"login", call<AuthSession>([](C &c) { return c.login(" a@b.c ", " pw "); }), "POST", "/api/v1/auth/login",
             "{\"email\":\" a@b.c \",\"password\":\" pw \"}", false},
            {"register", call<AuthSession>([](C &c) { return c.registerAccount("a@b.c", "Ann", "pw"); }), "POST",
             "/api/v1/auth/register", "{\"email\":\"a@b.c\",\"password\":\"pw\",\"name\":\"Ann\"}", false},
            {"requestEmailCode", call<void>([](C &c) { return c.requestEmailCode("a@b.c"); }), "POST",
             "/api/v1/auth/email-code/request", "{\"email\":\"a@b.c\"}", false},
            {"loginWithEmailCode", call<AuthSession>([](C &c) { return c.loginWithEmailCode("a@b.c", "123456"); }),
             "POST", "/api/v1/auth/email-code/login", "{\"email\":\"a@b.c\",\"code\":\"123456\"}", false},
            {"requestPhoneCode", call<void>([](C &c) { return c.requestPhoneCode("+86 138"); }), "POST",
             "/api/v1/auth/phone/request", "{\"phone\":\"+86 138\"}", false},
            {"loginWithPhoneCode", call<AuthSession>([](C &c) { return c.loginWithPhoneCode("138", "42"); }), "POST",
             "/api/v1/auth/phone/login", "{\"phone\":\"138\",\"code\":\"42\"}", false},
            {"requestPasswordReset", call<void>([](C &c) { return c.requestPasswordReset("a@b.c"); }), "POST",
             "/api/v1/auth/password-reset/request", "{\"email\":\"a@b.c\"}", false},
            {"verifyMfa", call<AuthSession>([](C &c) { return c.verifyMfa("chal", "654321"); }), "POST",
             "/api/v1/auth/mfa/verify", "{\"challengeToken\":\"chal\",\"code\":\"654321\"}", false},
            {"passkeyLoginOptions", call<PasskeyOptions>([](C &c) { return c.passkeyLoginOptions("a@b.c"); }), "POST",
             "/api/v1/auth/passkey/login/options", "{\"email\":\"a@b.c\"}", false},
            {"passkeyLoginVerify",
             call<AuthSession>([credential](C &c) { return c.passkeyLoginVerify("ch-1", credential); }), "POST",
             "/api/v1/auth/passkey/login/verify",
             "{\"challengeId\":\"ch-1\",\"credential\":{\"id\":\"cred\",\"type\":\"public-key\"}}", false},
            {"me", call<AuthSession>([](C &c) { return c.me("tok"); }), "GET", "/api/v1/auth/me", "", true},
            {"logout", call<void>([](C &c) { return c.logout("tok"); }), "POST", "/api/v1/auth/logout", "{}", true},
            {"startMfaSetup", call<MfaSetup>([](C &c) { return c.startMfaSetup("tok"); }), "POST",
             "/api/v1/auth/mfa/setup", "{}", true},
            {"confirmMfa", call<void>([](C &c) { return c.confirmMfa("tok", "111"); }), "POST",
             "/api/v1/auth/mfa/confirm", "{\"code\":\"111\"}", true},
            {"disableMfa", call<void>([](C &c) { return c.disableMfa("tok", "222"); }), "POST",
             "/api/v1/auth/mfa/disable", "{\"code\":\"222\"}", true},
            {"listPasskeys", call<QList<PasskeyInfo>>([](C &c) { return c.listPasskeys("tok"); }), "GET",
             "/api/v1/auth/passkeys", "", true},
            {"deletePasskey", call<void>([](C &c) { return c.deletePasskey("tok", 1234567890123); }), "POST",
             "/api/v1/auth/passkeys/1234567890123/delete", "{}", true},
            {"passkeyRegisterOptions", call<PasskeyOptions>([](C &c) { return c.passkeyRegisterOptions("tok"); }),
             "POST", "/api/v1/auth/passkey/register/options", "{}", true},
            {"passkeyRegisterVerify",
             call<void>([credential](C &c) { return c.passkeyRegisterVerify("tok", credential); }), "POST",
             "/api/v1/auth/passkey/register/verify", "{\"credential\":{\"id\":\"cred\",\"type\":\"public-key\"}}",
             true},
            {"sync",
             call<SyncLibrary>([readAt](C &c) {
                 return c.sync({"b2", "b1"},
                               {HistoryEntry("h1", readAt), HistoryEntry("h2", QDateTime(QDate(2026, 3, 2), QTime(10, 0)), 7)},
                               "tok");
             }),
             "POST", "/api/v1/sync",
             "{\"bookmarks\":[\"b2\",\"b1\"],\"history\":[{\"id\":\"h1\",\"readAt\":\"2026-03-01T08:05:03.250Z\"},"
             "{\"id\":\"h2\",\"readAt\":\"2026-03-02T10:00:00.000007\"}],\"replaceBookmarks\":true}",
             true},
            {"updateBookmark add", call<void>([](C &c) { return c.updateBookmark("s1", true, "tok"); }), "POST",
             "/api/v1/sync/bookmarks", "{\"articleId\":\"s1\",\"action\":\"add\"}", true},
            {"updateBookmark remove", call<void>([](C &c) { return c.updateBookmark("s1", false, "tok"); }), "POST",
             "/api/v1/sync/bookmarks", "{\"articleId\":\"s1\",\"action\":\"remove\"}", true},
            {"updateHistory", call<void>([readAt](C &c) { return c.updateHistory("s1", IsoDateTime{readAt, 0}, "tok"); }),
             "POST", "/api/v1/sync/history", "{\"id\":\"s1\",\"readAt\":\"2026-03-01T08:05:03.250Z\"}", true},
            {"deleteHistory", call<void>([](C &c) { return c.deleteHistory("s1", "tok"); }), "POST",
             "/api/v1/sync/history", "{\"id\":\"s1\",\"deleted\":true}", true},
            {"registerPushDevice",
             call<void>([](C &c) { return c.registerPushDevice("zh-CN", "desktop", "fcm", "push-9", "tok"); }), "POST",
             "/api/v1/push/devices",
             "{\"platform\":\"desktop\",\"token\":\"push-9\",\"provider\":\"fcm\",\"language\":\"zh-CN\"}", true},
        };

        Fixture f;
        for (const Case &c : cases) {
            f.backEnd.on(c.method, c.path, FakeBackEnd::envelopeReply(universalData()));
        }
        for (const Case &c : cases) {
            f.backEnd.clearRequests();
            QCOMPARE(outcomeOf(c.run(f.client)), QStringLiteral("ok"));
            QVERIFY2(f.backEnd.requests().size() == 1, c.name);
            const FakeBackEnd::Request &request = f.backEnd.requests().first();
            QVERIFY2(request.method == c.method, c.name);
            QVERIFY2(request.path == c.path, qPrintable(QString(c.name) + ": " + request.path));
            QVERIFY2(request.body == c.body, qPrintable(QString(c.name) + ": " + QString::fromUtf8(request.body)));
            QVERIFY2(request.header("Accept") == "application/json", c.name);
            QVERIFY2(request.header("Content-Type") == "application/json", c.name);
            QVERIFY2(request.hasHeader("Authorization") == c.bearer, c.name);
            if (c.bearer) {
                QVERIFY2(request.header("Authorization") == "Bearer tok", c.name);
            }
        }
    }

    void answersAndErrors_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("success") << FakeBackEnd::envelopeReply(universalData()) << "ok";
        QTest::newRow("code 0.0 is a success") << FakeBackEnd::rawReply("{\"code\":0.0,\"data\":{\"token\":\"t\"}}") << "ok";
        QTest::newRow("second factor without a challenge")
            << FakeBackEnd::envelopeReply(QJsonObject{{"mfaRequired", true}}) << "mfa []";
        QTest::newRow("second factor with a challenge")
            << FakeBackEnd::envelopeReply(QJsonObject{{"mfaRequired", true}, {"challengeToken", "c-9"}}) << "mfa [c-9]";
        QTest::newRow("HTTP 500 with code 0 and no message")
            << FakeBackEnd::envelopeReply(QJsonObject{}, 0, QJsonValue::Null, 500) << "auth 500: 账号服务请求失败（500）";
        QTest::newRow("HTTP 200 with code 7") << FakeBackEnd::envelopeReply(QJsonObject{}, 7, "x") << "auth 200: x";
        QTest::newRow("HTTP 401 with a message")
            << FakeBackEnd::envelopeReply(QJsonValue::Null, 401, "登录已过期", 401) << "auth 401: 登录已过期";
        QTest::newRow("numeric message as text") << FakeBackEnd::envelopeReply(QJsonObject{}, 3, 12) << "auth 200: 12";
        QTest::newRow("no code") << FakeBackEnd::rawReply("{\"data\":{\"token\":\"t\"}}") << "auth 200: 账号服务请求失败（200）";
        QTest::newRow("body is a list") << FakeBackEnd::rawReply("[1]") << "auth 0: 账号服务返回格式错误";
        QTest::newRow("body is not JSON, whatever the status")
            << FakeBackEnd::rawReply("<html>bad gateway</html>", 502) << "json parse";
        QTest::newRow("data is a list") << FakeBackEnd::rawReply("{\"code\":0,\"data\":[]}") << "json type";
        QTest::newRow("library of a wrong type")
            << FakeBackEnd::envelopeReply(QJsonObject{{"token", "t"}, {"library", "x"}}) << "json type";
        QTest::newRow("user id of a wrong type")
            << FakeBackEnd::envelopeReply(QJsonObject{{"token", "t"}, {"user", QJsonObject{{"id", "seven"}}}})
            << "json type";
        QTest::newRow("a success without a token is a format error")
            << FakeBackEnd::envelopeReply(QJsonObject{{"user", QJsonObject{}}}) << "auth 0: 账号服务返回格式错误";
        QTest::newRow("a success with data null has no token either")
            << FakeBackEnd::envelopeReply(QJsonValue::Null) << "auth 0: 账号服务返回格式错误";
        QTest::newRow("a blank token is no token")
            << FakeBackEnd::envelopeReply(QJsonObject{{"token", "  "}}) << "auth 0: 账号服务返回格式错误";
        FakeBackEnd::Reply silent = FakeBackEnd::envelopeReply(universalData());
        silent.mode = FakeBackEnd::Mode::NeverAnswer;
        QTest::newRow("no answer within the time-out") << silent << "timeout";
        FakeBackEnd::Reply closed = FakeBackEnd::envelopeReply(universalData());
        closed.mode = FakeBackEnd::Mode::CloseEarly;
        QTest::newRow("connection closed") << closed << "transport";
    }

    // Sign-in answers through the envelope rules; transport errors reach the caller unwrapped.
    void answersAndErrors() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(QString, expected);
        FakeBackEnd backEnd;
        backEnd.on("POST", "/api/v1/auth/login", reply);
        AuthApiClient client(backEnd.baseAddress(), 300ms, std::make_unique<platform::QtHttpTransport>());
        QCOMPARE(outcomeOf(client.login("a@b.c", "pw")), expected);
    }

    void dataNullIsAnEmptyObjectForCallsWithoutResult() {
        Fixture f;
        f.backEnd.on("POST", "/api/v1/auth/email-code/request", FakeBackEnd::envelopeReply(QJsonValue::Null));
        QCOMPARE(outcomeOf(f.client.requestEmailCode("a@b.c")), QStringLiteral("ok"));
    }

    void syncLibraryReader_data() {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QString>("expected"); // bookmarks | id@readAt ... | deleted
        QTest::newRow("empty object") << QByteArray("{}") << " |  | ";
        QTest::newRow("nulls") << QByteArray("{\"bookmarks\":null,\"history\":null,\"deletedHistory\":null}") << " |  | ";
        QTest::newRow("bookmarks as texts, first appearance kept")
            << QByteArray("{\"bookmarks\":[\"b\",\"a\",\"b\",5]}") << "b,a,5 |  | ";
        QTest::newRow("a repeated id keeps its place and the later time")
            << QByteArray("{\"history\":[{\"id\":\"x\",\"readAt\":\"2026-01-01T10:00:00Z\"},"
                          "{\"id\":\"y\",\"readAt\":\"2026-01-02T10:00:00Z\"},"
                          "{\"id\":\"x\",\"readAt\":\"2026-01-03T10:00:00.000001Z\"}]}")
            << " | x@2026-01-03T10:00:00.000001Z y@2026-01-02T10:00:00.000Z | ";
        QTest::newRow("an equal time keeps the first")
            << QByteArray("{\"history\":[{\"id\":\"x\",\"readAt\":\"2026-01-01T10:00:00Z\"},"
                          "{\"id\":\"x\",\"readAt\":\"2026-01-01T10:00:00.000Z\"}]}")
            << " | x@2026-01-01T10:00:00.000Z | ";
        QTest::newRow("unreadable entries are skipped")
            << QByteArray("{\"history\":[{\"id\":\"x\"},{\"id\":\"\",\"readAt\":\"2026-01-01T10:00:00Z\"},"
                          "{\"readAt\":\"2026-01-01T10:00:00Z\"},{\"id\":\"z\",\"readAt\":\"yesterday\"},7,"
                          "{\"id\":3,\"readAt\":\"2026-01-01T10:00:00Z\"}]}")
            << " | 3@2026-01-01T10:00:00.000Z | ";
        QTest::newRow("deleted ids") << QByteArray("{\"deletedHistory\":[\"a\",\"b\"]}") << " |  | a,b";
    }

    void syncLibraryReader() {
        QFETCH(QByteArray, library);
        QFETCH(QString, expected);
        const SyncLibrary read = SyncLibrary::fromJson(QJsonDocument::fromJson(library).object());
        QStringList history;
        for (const HistoryEntry &entry : read.history) {
            history << entry.id() + "@" + formatIsoDateTime(entry.readAt(), entry.readAtMicrosecond());
        }
        QCOMPARE(read.bookmarks.join(",") + " | " + history.join(" ") + " | " + read.deletedHistory.join(","), expected);
    }

    void syncLibraryReaderRejectsListsOfAnotherType() {
        for (const char *key : {"bookmarks", "history", "deletedHistory"}) {
            QVERIFY_THROWS_EXCEPTION(JsonTypeException, SyncLibrary::fromJson(QJsonObject{{key, "x"}}));
        }
    }

    void meCarriesTheTokenItWasGiven() {
        Fixture f;
        f.backEnd.on("GET", "/api/v1/auth/me",
                     FakeBackEnd::envelopeReply(QJsonObject{
                         {"token", "other"},
                         {"user", QJsonObject{{"email", "a@b.c"}, {"name", "Ann"}, {"emailVerified", true}, {"mfaEnabled", "yes"}}},
                         {"library", QJsonObject{{"bookmarks", QJsonArray{"s1"}}}}}));
        const AuthSession session = testing::runTask(f.client.me("mine"));
        QCOMPARE(session.token, QStringLiteral("mine"));
        QCOMPARE(session.profile, (AccountProfile{"a@b.c", "Ann", true, false}));
        QCOMPARE(session.library.bookmarks, QStringList{"s1"});
    }

    void signInSessionReadsUserAndLibrary() {
        Fixture f;
        f.backEnd.on("POST", "/api/v1/auth/login",
                     FakeBackEnd::envelopeReply(QJsonObject{{"token", "t-1"}, {"user", "not an object"}}));
        const AuthSession session = testing::runTask(f.client.login("a", "b"));
        QCOMPARE(session.token, QStringLiteral("t-1"));
        QCOMPARE(session.profile, AccountProfile{});
        QVERIFY(session.library.bookmarks.isEmpty() && session.library.history.isEmpty());
    }

    void mfaSetupAndPasskeyReaders() {
        Fixture f;
        f.backEnd.on("POST", "/api/v1/auth/mfa/setup",
                     FakeBackEnd::envelopeReply(QJsonObject{{"secret", "S3"}, {"otpauthUri", QJsonValue::Null},
                                                            {"recoveryCodes", QJsonArray{"r1", 2}}}));
        const MfaSetup setup = testing::runTask(f.client.startMfaSetup("tok"));
        QCOMPARE(setup.secret, QStringLiteral("S3"));
        QCOMPARE(setup.otpauthUri, QString());
        QCOMPARE(setup.recoveryCodes, (QStringList{"r1", "2"}));

        f.backEnd.on("GET", "/api/v1/auth/passkeys",
                     FakeBackEnd::envelopeReply(QJsonObject{
                         {"items", QJsonArray{QJsonObject{{"id", 4.9}, {"name", "Laptop"}, {"createdAt", "2025-03-05T08:00:00Z"}},
                                              "skipped", QJsonObject{{"lastUsedAt", "2025-01-01T00:00:00Z"}}}}}));
        const QList<PasskeyInfo> passkeys = testing::runTask(f.client.listPasskeys("tok"));
        QCOMPARE(passkeys.size(), 2);
        QCOMPARE(passkeys[0].id, 4);
        QCOMPARE(passkeys[0].name, QStringLiteral("Laptop"));
        QCOMPARE(passkeys[0].createdAt, QDateTime(QDate(2025, 3, 5), QTime(8, 0), Qt::UTC));
        QCOMPARE(passkeys[1].id, 0);
        QCOMPARE(passkeys[1].name, QStringLiteral("Passkey"));
        QVERIFY(!passkeys[1].createdAt.isValid()); // no made-up date for a passkey without one

        f.backEnd.on("POST", "/api/v1/auth/passkey/login/options",
                     FakeBackEnd::envelopeReply(QJsonObject{{"publicKey", QJsonObject{{"rpId", "x"}}}, {"challengeId", QJsonValue::Null}}));
        const PasskeyOptions options = testing::runTask(f.client.passkeyLoginOptions("a@b.c"));
        QCOMPARE(options.publicKey, (QJsonObject{{"rpId", "x"}}));
        QVERIFY(!options.challengeId);

        f.backEnd.on("POST", "/api/v1/auth/passkey/register/options",
                     FakeBackEnd::envelopeReply(QJsonObject{{"publicKey", "nope"}}));
        QCOMPARE(outcomeOf(f.client.passkeyRegisterOptions("tok")), QStringLiteral("json type"));
    }

    // The Bearer token never follows a redirect to another origin.
    void credentialsDoNotFollowARedirectElsewhere() {
        FakeBackEnd elsewhere;
        elsewhere.on("GET", "/api/v1/auth/me", FakeBackEnd::envelopeReply(universalData()));
        Fixture f;
        FakeBackEnd::Reply redirect = FakeBackEnd::rawReply("{}", 302);
        redirect.headers.append({"Location", (elsewhere.baseAddress() + "/api/v1/auth/me").toUtf8()});
        f.backEnd.on("GET", "/api/v1/auth/me", redirect);
        QVERIFY(outcomeOf(f.client.me("secret-token")) != QStringLiteral("ok"));
        for (const auto &request : elsewhere.requests()) {
            QVERIFY(!request.hasHeader("Authorization"));
        }
    }
};

QTEST_GUILESS_MAIN(AuthApiTest)
#include "auth_api_test.moc"
