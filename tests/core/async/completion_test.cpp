#include "core/async/completion.h"

#include "task_probe.h"

#include <QTest>

using namespace quorvane;
using quorvane::testing::TaskProbe;

namespace {

QCoro::Task<int> awaitValue(Completion<int> completion, int *resumedAt, const int *clock) {
    const int value = co_await completion;
    *resumedAt = *clock;
    co_return value;
}

} // namespace

class CompletionTest : public QObject {
    Q_OBJECT

private slots:
    void resolvedBeforeTheAwaitContinuesAtOnce() {
        Completion<int> completion;
        completion.resolve(5);
        int resumedAt = -1;
        int clock = 0;
        TaskProbe<int> probe(awaitValue(completion, &resumedAt, &clock));
        QVERIFY(probe.done());
        QCOMPARE(probe.result(), 5);
    }

    // Waiters resume from the event loop after the resolving code has returned, every one of them,
    // with the first value given.
    void waitersResumeLaterWithTheFirstValue() {
        Completion<int> completion;
        int firstAt = -1;
        int secondAt = -1;
        int clock = 0;
        TaskProbe<int> first(awaitValue(completion, &firstAt, &clock));
        TaskProbe<int> second(awaitValue(completion, &secondAt, &clock));
        completion.resolve(1);
        completion.resolve(2);
        QVERIFY(completion.isResolved());
        QVERIFY(!first.done());
        clock = 1;
        QCoreApplication::processEvents();
        QVERIFY(first.done() && second.done());
        QCOMPARE(first.result(), 1);
        QCOMPARE(second.result(), 1);
        QCOMPARE(firstAt, 1);
        QCOMPARE(secondAt, 1);
    }

    void voidCompletionAndTask() {
        Completion<> completion;
        TaskProbe<void> probe(completion.task());
        QVERIFY(!probe.done());
        completion.resolve();
        QCoreApplication::processEvents();
        QVERIFY(probe.done());
    }
};

QTEST_MAIN(CompletionTest)
#include "completion_test.moc"
