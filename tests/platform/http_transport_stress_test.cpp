// Requests that end without an answer, many times over in one process. Built without sanitizers and
// optimised, and also run under valgrind: a reply or timer freed while its own code is still running
// shows up here as a crash or a valgrind error, where AddressSanitizer does not see into Qt.
#include "fake_back_end.h"

#include "platform/qt_http_transport.h"

#include <QTest>

#include <array>
#include <optional>

using namespace quorvane::platform;
using quorvane::testing::FakeBackEnd;
using namespace std::chrono_literals;

namespace {

struct Outcome {
    std::optional<HttpTransportException> error;
    bool done = false;
};

QCoro::Task<> run(HttpTransport &transport, HttpRequest request, Outcome &outcome) {
    try {
        co_await transport.send(std::move(request));
    } catch (const HttpTransportException &e) {
        outcome.error = e;
    }
    outcome.done = true;
}

int rounds() {
    const int fromEnvironment = qEnvironmentVariableIntValue("QUORVANE_STRESS_ROUNDS");
    return fromEnvironment > 0 ? fromEnvironment : 20;
}

} // namespace

class HttpTransportStressTest : public QObject {
    Q_OBJECT

private slots:
    void requestsEndingWithoutAnAnswer_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("timesOut");
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("silent server, time-out") << int(FakeBackEnd::Mode::NeverAnswer) << true << 30;
        QTest::newRow("trickling body, time-out") << int(FakeBackEnd::Mode::Trickle) << true << 30;
        QTest::newRow("connection closed early") << int(FakeBackEnd::Mode::CloseEarly) << false << 10000;
    }

    void requestsEndingWithoutAnAnswer() {
        QFETCH(int, mode);
        QFETCH(bool, timesOut);
        QFETCH(int, timeoutMs);
        FakeBackEnd backEnd;
        FakeBackEnd::Reply reply = FakeBackEnd::rawReply(QByteArray(4096, 'x'));
        reply.mode = FakeBackEnd::Mode(mode);
        reply.delay = 5ms;
        backEnd.on("GET", "/api/v1/feed", reply);
        QtHttpTransport transport;
        constexpr int kAtOnce = 8;
        for (int round = 0; round < rounds(); ++round) {
            std::array<Outcome, kAtOnce> outcomes{};
            for (Outcome &outcome : outcomes) {
                HttpRequest request;
                request.url = backEnd.baseUrl().resolved(QUrl("/api/v1/feed"));
                request.timeout = std::chrono::milliseconds(timeoutMs);
                run(transport, request, outcome);
            }
            for (const Outcome &outcome : outcomes) {
                QTRY_VERIFY_WITH_TIMEOUT(outcome.done, 20000);
                QVERIFY(outcome.error);
                QCOMPARE(outcome.error->isTimeout(), timesOut);
            }
        }
    }
};

QTEST_GUILESS_MAIN(HttpTransportStressTest)
#include "http_transport_stress_test.moc"
