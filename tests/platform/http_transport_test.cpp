/*
 * Checks QtHttpTransport over real loopback sockets, with FakeBackEnd or a bare QTcpServer at the
 * other end, and isPrivateHost on plain URLs. A transport test sets up the server's behaviour,
 * launches a request with start(), and lets the event loop run until Outcome::done is set. Only
 * then does it look at the response or the error. The cases cover ordinary answers, time-outs,
 * lost connections, the body limit and redirects.
 */
#include "fake_back_end.h"

#include "platform/address_scope.h"
#include "platform/qt_http_transport.h"

#include <QTcpServer>
#include <QTest>

#include <optional>

using namespace quorvane;
using namespace quorvane::platform;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

// How one request ended. Once done is true, either response or error is set, not both. While done
// is false neither may be relied on, so tests wait for it first.
struct Outcome {
    std::optional<HttpResponse> response;
    std::optional<HttpTransportException> error;
    bool done = false;
};

// Starts the request and records how it ends; the test spins the event loop with QTRY_*.
void start(HttpTransport &transport, HttpRequest request, Outcome &outcome) {
    // The lambda captures nothing on purpose: it is gone once start() returns, while the coroutine
    // may still be suspended. Its parameters live on in the coroutine's frame, but transport and
    // outcome are references, so the caller has to keep both alive until done is set.
    [](HttpTransport &t, HttpRequest r, Outcome &o) -> QCoro::Task<> {
        try {
            o.response = co_await t.send(std::move(r));
        } catch (const HttpTransportException &e) {
            // Only this exception type is recorded. Any other one skips the line that sets done,
            // and the test then fails by waiting in vain.
            o.error = e;
        }
        o.done = true;
    }(transport, std::move(request), outcome);
}

HttpRequest get(const QUrl &url, std::chrono::milliseconds timeout = 5s) {
    HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    return request;
}

} // namespace

class HttpTransportTest : public QObject {
    Q_OBJECT

private slots:
    void sendsMethodHeadersAndBodyInOrder() {
        FakeBackEnd backEnd;
        backEnd.on("POST", "/api/v1/reading-events", FakeBackEnd::rawReply("{}", 200));
        QtHttpTransport transport;
        HttpRequest request = get(backEnd.baseUrl().resolved(QUrl("/api/v1/reading-events?x=1")));
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        request.body = R"({"articleId":"a1"})";
        Outcome outcome;
        start(transport, request, outcome);
        QTRY_VERIFY(outcome.done);
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->status, 200);
        QCOMPARE(backEnd.requests().size(), 1);
        const auto &seen = backEnd.requests().first();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.query.queryItemValue("x"), QStringLiteral("1"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(seen.body, request.body);
    }

    // An HTTP error status counts as an answer: send() returns it with its body instead of
    // throwing, so callers have to check isSuccessStatus() themselves.
    void errorStatusComesBackWithItsBody() {
        FakeBackEnd backEnd;
        backEnd.on("GET", "/api/v1/feed", FakeBackEnd::rawReply(R"({"code":500})", 500));
        QtHttpTransport transport;
        Outcome outcome;
        start(transport, get(backEnd.baseUrl().resolved(QUrl("/api/v1/feed"))), outcome);
        QTRY_VERIFY(outcome.done);
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->status, 500);
        QVERIFY(!outcome.response->isSuccessStatus());
        QCOMPARE(outcome.response->body, QByteArray(R"({"code":500})"));
    }

    void timeOutAbortsASilentServer() {
        FakeBackEnd backEnd;
        FakeBackEnd::Reply silent;
        silent.mode = FakeBackEnd::Mode::NeverAnswer;
        backEnd.on("GET", "/api/v1/feed", silent);
        QtHttpTransport transport;
        Outcome outcome;
        start(transport, get(backEnd.baseUrl().resolved(QUrl("/api/v1/feed")), 150ms), outcome);
        // The wait is far longer than the request's 150 ms, which leaves room for a slow machine.
        // A transport that ignored its time-out would leave done false and fail here.
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done, 5000);
        QVERIFY(outcome.error);
        QVERIFY(outcome.error->isTimeout());
    }

    void noAnswerIsAnError_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("refused connection") << "refused";
        QTest::newRow("connection closed early") << "closed";
    }

    void noAnswerIsAnError() {
        QFETCH(QString, situation);
        FakeBackEnd backEnd;
        QUrl url = backEnd.baseUrl().resolved(QUrl("/api/v1/feed"));
        if (situation == "refused") {
            QTcpServer probe; // a port that was free a moment ago and has nobody listening now
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            // The port is read before close(), because a QTcpServer that is not listening reports
            // port 0.
            url.setPort(probe.serverPort());
            probe.close();
        } else {
            FakeBackEnd::Reply closing;
            closing.mode = FakeBackEnd::Mode::CloseEarly;
            backEnd.on("GET", "/api/v1/feed", closing);
        }
        QtHttpTransport transport;
        Outcome outcome;
        start(transport, get(url), outcome);
        QTRY_VERIFY(outcome.done);
        QVERIFY(!outcome.response);
        QVERIFY(outcome.error);
        // Callers can tell a lost connection from a slow server: both rows have to fail as
        // something other than a time-out.
        QVERIFY(!outcome.error->isTimeout());
    }

    // https waits for TLS to be readied off the UI thread; the request then ends as any other, and the
    // wait does not stretch its time-out.
    void httpsRequestsEndLikeOthers_data() {
        QTest::addColumn<bool>("silent");
        QTest::newRow("server that never answers the handshake times out") << true;
        QTest::newRow("refused connection is a network error") << false;
    }

    void httpsRequestsEndLikeOthers() {
        QFETCH(bool, silent);
        QTcpServer server; // accepts connections and never says a word
        // Listening is enough for the TCP connection to succeed, as the system completes it
        // without accept being called. The TLS handshake then gets no reply, and only the 300 ms
        // time-out can end the request.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QUrl url(QStringLiteral("https://127.0.0.1/api/v1/feed"));
        url.setPort(server.serverPort());
        // With the listener closed, the same port refuses the connection, so the error has to come
        // as a network error and not as a time-out.
        if (!silent) {
            server.close();
        }
        QtHttpTransport transport;
        Outcome outcome;
        start(transport, get(url, 300ms), outcome);
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done, 5000);
        QVERIFY(!outcome.response);
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->isTimeout(), silent);
    }

    void bodyOverTheLimitIsCutWithAnError_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<bool>("tooLarge");
        FakeBackEnd::Reply announced = FakeBackEnd::rawReply(QByteArray(4096, 'x'));
        // 4096 bytes against the limit of 1024 set in the test.
        QTest::newRow("announced length over the limit") << announced << true;
        FakeBackEnd::Reply endless = FakeBackEnd::rawReply("0123456789");
        endless.mode = FakeBackEnd::Mode::Endless;
        QTest::newRow("endless body without a length") << endless << true;
        FakeBackEnd::Reply lying = FakeBackEnd::rawReply("{}");
        lying.mode = FakeBackEnd::Mode::Endless;
        // HTTP ends the body at the announced length, so the client takes 10 bytes, well under
        // 1024, and the surplus is no error.
        lying.announcedLength = 10;
        QTest::newRow("body longer than announced") << lying << false;
        // The limit is inclusive: 1024 bytes pass, and only a larger body is an error.
        QTest::newRow("body exactly at the limit") << FakeBackEnd::rawReply(QByteArray(1024, 'x')) << false;
    }

    // The limit holds while the body streams in: an endless answer ends with a "too large" error long
    // before the time-out instead of filling memory.
    void bodyOverTheLimitIsCutWithAnError() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(bool, tooLarge);
        FakeBackEnd backEnd;
        // An escape in the address, which the error message names as it is.
        backEnd.on("GET", "/a%2Fpicture", reply);
        QtHttpTransport transport;
        // The request may take 60 s but the test waits only 10 s, so a body that is stopped by the
        // time-out instead of the limit fails the test.
        HttpRequest request = get(backEnd.baseUrl().resolved(QUrl("/a%2Fpicture")), 60s);
        request.maxBodyBytes = 1024;
        Outcome outcome;
        start(transport, request, outcome);
        QTRY_VERIFY_WITH_TIMEOUT(outcome.done, 10000);
        if (tooLarge) {
            QVERIFY(outcome.error);
            QVERIFY(outcome.error->isTooLarge());
            const QString message = QString::fromStdString(outcome.error->what());
            QVERIFY2(message.contains("/a%2Fpicture is larger than 1024 bytes"), qPrintable(message));
        } else {
            QVERIFY(outcome.response);
            QVERIFY(outcome.response->body.size() <= 1024);
        }
    }

    void privateHosts_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isPrivate");
        QTest::newRow("loopback v4") << "http://127.0.0.1:8080/x" << true;
        QTest::newRow("loopback range") << "http://127.8.9.10/x" << true;
        // Host names ignore case, and a trailing dot only marks the name as complete, so this is
        // still localhost.
        QTest::newRow("localhost") << "http://LOCALHOST./x" << true;
        QTest::newRow("localhost subdomain") << "http://api.localhost/x" << true;
        QTest::newRow("10/8") << "http://10.1.2.3/x" << true;
        QTest::newRow("172.16/12") << "http://172.31.255.1/x" << true;
        QTest::newRow("172.32 is public") << "http://172.32.0.1/x" << false;
        QTest::newRow("192.168/16") << "http://192.168.1.1/x" << true;
        QTest::newRow("link-local (cloud metadata)") << "http://169.254.169.254/latest" << true;
        QTest::newRow("unspecified") << "http://0.0.0.0/x" << true;
        QTest::newRow("v6 loopback") << "http://[::1]/x" << true;
        QTest::newRow("v6 unique local") << "http://[fd12::1]/x" << true;
        QTest::newRow("v6 link-local") << "http://[fe80::1]/x" << true;
        // An IPv6 address that carries an IPv4 one has to be judged by the inner address, here
        // 127.0.0.1.
        QTest::newRow("v4-mapped loopback") << "http://[::ffff:127.0.0.1]/x" << true;
        QTest::newRow("public v4") << "http://93.184.216.34/x" << false;
        QTest::newRow("public v6") << "http://[2606:4700::1]/x" << false;
        QTest::newRow("public name") << "https://cdn.example.com/x" << false;
    }

    void privateHosts() {
        QFETCH(QString, url);
        QFETCH(bool, isPrivate);
        QCOMPARE(isPrivateHost(QUrl(url)), isPrivate);
    }

    void redirectWithinTheSameOriginIsFollowed() {
        FakeBackEnd backEnd;
        backEnd.on("GET", "/moved", FakeBackEnd::rawReply("here", 200));
        FakeBackEnd::Reply redirect = FakeBackEnd::rawReply("", 302);
        // A relative location resolves against the address of the request, so scheme, host and
        // port stay the same.
        redirect.headers = {{"Location", "/moved"}};
        backEnd.on("GET", "/old", redirect);
        QtHttpTransport transport;
        HttpRequest request = get(backEnd.baseUrl().resolved(QUrl("/old")));
        request.headers = {{"Authorization", "Bearer secret-token"}};
        Outcome outcome;
        start(transport, request, outcome);
        QTRY_VERIFY(outcome.done);
        QVERIFY(outcome.response);
        QCOMPARE(outcome.response->body, QByteArray("here"));
    }

    void credentialsNeverFollowARedirectToAnotherOrigin() {
        FakeBackEnd origin;
        // A second server on its own port: an origin is scheme, host and port together, so a
        // different port alone makes it another origin.
        FakeBackEnd elsewhere;
        elsewhere.on("GET", "/steal", FakeBackEnd::rawReply("{}", 200));
        FakeBackEnd::Reply redirect = FakeBackEnd::rawReply("", 302);
        redirect.headers = {{"Location", elsewhere.baseUrl().resolved(QUrl("/steal")).toEncoded()}};
        origin.on("GET", "/api/v1/auth/me", redirect);

        QtHttpTransport transport;
        HttpRequest request = get(origin.baseUrl().resolved(QUrl("/api/v1/auth/me")));
        request.headers = {{"Authorization", "Bearer secret-token"}};
        Outcome outcome;
        start(transport, request, outcome);
        QTRY_VERIFY(outcome.done);
        // The other server must not be contacted at all, not even without the Authorization
        // header.
        QVERIFY(elsewhere.requests().isEmpty());
        // Leaves open whether the transport hands back the 302 or reports an error. What it rules
        // out is a success, which the 200 from the other server would have produced.
        QVERIFY(!(outcome.response && outcome.response->isSuccessStatus()));
    }
};

QTEST_GUILESS_MAIN(HttpTransportTest)
#include "http_transport_test.moc"
