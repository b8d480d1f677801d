#include "core/async/detach.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace quorvane;
using namespace std::chrono_literals;

namespace {

QCoro::Task<> failAfterTick() {
    QTimer timer;
    timer.start(1ms);
    co_await timer;
    throw std::runtime_error("disk is full");
}

QCoro::Task<int> answerAfterTick() {
    QTimer timer;
    timer.start(1ms);
    co_await timer;
    co_return 42;
}

} // namespace

class DetachTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setDetachedErrorReporter({}); }

    void errorOfDetachedWorkIsReported() {
        QStringList reports;
        setDetachedErrorReporter([&](const QString &what, const QString &error) { reports << what + ": " + error; });
        detach(failAfterTick(), QStringLiteral("Saving preferences"));
        QTRY_COMPARE(reports, QStringList{QStringLiteral("Saving preferences: disk is full")});
    }

    void defaultReporterPrintsTheError() {
        QTest::ignoreMessage(QtWarningMsg, "Saving preferences failed: disk is full");
        detach(failAfterTick(), QStringLiteral("Saving preferences"));
        QTest::qWait(20); // lets the timer inside the task fire
    }

    void resultReachesALiveReceiver() {
        QObject receiver;
        int received = 0;
        detachFor(&receiver, answerAfterTick(), [&](int value) { received = value; }, QStringLiteral("answer"));
        QTRY_COMPARE(received, 42);
    }

    void resultIsDroppedWhenTheReceiverIsGone() {
        auto *receiver = new QObject;
        bool called = false;
        detachFor(receiver, answerAfterTick(), [&](int) { called = true; }, QStringLiteral("answer"));
        delete receiver;
        QTest::qWait(20);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(DetachTest)
#include "detach_test.moc"
