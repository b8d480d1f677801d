#include "core/async/detach.h"
#include "ui/features/leaderboard/leaderboard_ranking.h"
#include "ui/features/leaderboard/leaderboard_screen.h"
#include "ui/features/leaderboard/ranked_story_row.h"
#include "ui/controls/segmented_choice.h"
#include "ui/lists/lazy_column.h"
#include "ui/navigation/page_stack.h"

#include "ui/widgets/cards/story_card.h"
#include "ui/widgets/cards/story_pictures.h"

#include "screen_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTest>

using namespace quorvane;
using namespace quorvane::ui;
using namespace std::chrono_literals;
using quorvane::testing::FakeBackEnd;
using quorvane::testing::ScreenFixture;

namespace {

const QString kRoute = QStringLiteral("/api/v1/leaderboard");

QJsonObject item(const QString &id) {
    return QJsonObject{{"id", id}, {"title", "Ranked " + id}, {"summary", "Summary of " + id}, {"category", "tech"}};
}

FakeBackEnd::Reply ranking(const QStringList &ids, std::chrono::milliseconds delay = 0ms) {
    QJsonArray items;
    for (const QString &id : ids) {
        items.append(item(id));
    }
    FakeBackEnd::Reply reply = FakeBackEnd::envelopeReply(items);
    reply.delay = delay;
    return reply;
}

QStringList ids(const QList<NewsArticle> &stories) {
    QStringList result;
    for (const NewsArticle &story : stories) {
        result.append(story.id());
    }
    return result;
}

QStringList shownIds(const LeaderboardScreen &screen) {
    return screen.ranking().stories() ? ids(*screen.ranking().stories()) : QStringList{QStringLiteral("<loading>")};
}

void tap(QWidget *widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

class LeaderboardScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Pictures still loading when a test ends finish here, so their work is not left behind.
    void cleanup() { QTRY_COMPARE(StoryPictures::loadsInFlight(), 0); }

    // What the page ends with, by the back end's answer for each kind.
    void endsWithTheRightRanking_data() {
        QTest::addColumn<FakeBackEnd::Reply>("reply");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("expected"); // "local" for the local fallback of the kind

        const FakeBackEnd::Reply serverError = FakeBackEnd::rawReply("{}", 500);
        FakeBackEnd::Reply closed;
        closed.mode = FakeBackEnd::Mode::CloseEarly;
        const FakeBackEnd::Reply notJson = FakeBackEnd::rawReply("<html>", 200);

        QTest::newRow("read answered") << ranking({"r1", "r2", "r3"}) << false << "r1,r2,r3";
        QTest::newRow("saved answered") << ranking({"s1"}) << true << "s1";
        QTest::newRow("read empty") << ranking({}) << false << "local";
        QTest::newRow("saved empty") << ranking({}) << true << "local";
        QTest::newRow("read status 500") << serverError << false << "local";
        QTest::newRow("read connection closed") << closed << false << "local";
        QTest::newRow("saved connection closed") << closed << true << "local";
        QTest::newRow("read body not JSON") << notJson << false << "local";
    }
    void endsWithTheRightRanking() {
        QFETCH(FakeBackEnd::Reply, reply);
        QFETCH(bool, saved);
        QFETCH(QString, expected);

        ScreenFixture f;
        // Two bookmarks, the older one first: the local "saved" ranking lists the newer first.
        const QList<NewsArticle> local = f.state->headlines();
        f.state->toggleBookmark(local.last().id());
        f.state->toggleBookmark(local.first().id());
        f.backEnd.on("GET", kRoute, reply);

        auto *screen = new LeaderboardScreen(f.services());
        QVERIFY(screen->isLoading());
        f.show(screen, {390, 800});
        if (saved) {
            QTRY_COMPARE(screen->ranking().pendingLoads(), 0); // the "read" ranking first
            tap(screen->kindSwitch(), screen->kindSwitch()->segmentRect(1).center());
            QVERIFY(screen->isLoading()); // emptied at once, before the answer
        }
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->ranking().pendingLoads(), 0);

        const QString kind = saved ? "saved" : "read";
        QCOMPARE(f.backEnd.requestsTo(kRoute).constLast().query.queryItemValue("kind"), kind);
        QCOMPARE(screen->kindSwitch()->selected(), saved ? 1 : 0);
        const QStringList want = expected != "local" ? expected.split(',')
                                 : saved             ? QStringList{local.first().id(), local.last().id()}
                                                     : ids(f.state->trending());
        QCOMPARE(shownIds(*screen), want);
        QCOMPARE(screen->list()->count(), want.size());
    }

    // The reader switches kind before the first answer arrives: the late "read" answer must not replace
    // the "saved" ranking, whichever of the two answers comes first.
    void dropsALateAnswerForTheOtherKind_data() {
        QTest::addColumn<int>("readDelay");
        QTest::addColumn<int>("savedDelay");
        QTest::newRow("read arrives last") << 400 << 0;
        QTest::newRow("read arrives first") << 0 << 400;
    }
    void dropsALateAnswerForTheOtherKind() {
        QFETCH(int, readDelay);
        QFETCH(int, savedDelay);
        ScreenFixture f;
        f.backEnd.onSequence("GET", kRoute,
                             {ranking({"r1", "r2"}, std::chrono::milliseconds(readDelay)),
                              ranking({"s1"}, std::chrono::milliseconds(savedDelay))});
        auto *screen = new LeaderboardScreen(f.services());
        f.show(screen, {390, 800});
        QTRY_COMPARE(f.backEnd.requestsTo(kRoute).size(), 1);
        tap(screen->kindSwitch(), screen->kindSwitch()->segmentRect(1).center());
        QTRY_COMPARE(f.backEnd.requestsTo(kRoute).size(), 2);

        QTRY_COMPARE(screen->ranking().pendingLoads(), 0);
        QCOMPARE(shownIds(*screen), QStringList{"s1"});
        QCOMPARE(screen->kindSwitch()->selected(), 1);
    }

    // Leaving the page while its ranking loads: the answer arrives to no page and nothing breaks.
    void leavingWhileLoadingDropsTheAnswer() {
        ScreenFixture f;
        f.backEnd.on("GET", kRoute, ranking({"r1"}, 200ms));
        auto *screen = new LeaderboardScreen(f.services());
        f.show(screen, {390, 800});
        QTRY_COMPARE(f.backEnd.requestsTo(kRoute).size(), 1);
        delete screen;
        // The answer comes and goes; a second page still loads normally.
        auto *again = new LeaderboardScreen(f.services());
        f.show(again, {390, 800});
        QTRY_VERIFY(!again->isLoading());
        QCOMPARE(shownIds(*again), QStringList{"r1"});
    }

    void ranksAreNumberedFromOneAndOpenTheirStory() {
        ScreenFixture f;
        f.backEnd.on("GET", kRoute, ranking({"a", "b", "c", "d"}));
        auto *screen = new LeaderboardScreen(f.services());
        f.show(screen, {390, 2400});
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->list()->builtCount(), 4);

        const QColor accent = f.context.theme().colors().accent;
        const QColor muted = f.context.theme().colors().muted;
        const QList<QColor> colours{accent, accent, accent, muted};
        for (int index = 0; index < 4; ++index) {
            auto *row = qobject_cast<RankedStoryRow *>(screen->list()->itemWidget(index));
            QVERIFY(row);
            QCOMPARE(row->rank(), index + 1);
            QCOMPARE(row->rankColor(), colours[index]);
        }
        auto *third = qobject_cast<RankedStoryRow *>(screen->list()->itemWidget(2));
        tap(third->card(), third->card()->rect().center());
        QCOMPARE(f.openedStories, QStringList{"c"});
    }

    // A state change repaints the page but does not ask the back end again.
    void stateChangesDoNotReload() {
        ScreenFixture f;
        f.backEnd.on("GET", kRoute, ranking({"a"}));
        auto *screen = new LeaderboardScreen(f.services());
        f.show(screen, {390, 800});
        QTRY_VERIFY(!screen->isLoading());
        f.state->toggleBookmark(f.state->headlines().first().id());
        f.state->setLanguage(AppLanguage::Chinese);
        QTRY_VERIFY(!f.state->contentLoading());
        QCOMPARE(f.backEnd.requestsTo(kRoute).size(), 1);
        QCOMPARE(shownIds(*screen), QStringList{"a"});
    }

    // Pushed as a page, its back button takes it off the stack again.
    void backButtonPopsThePage() {
        ScreenFixture f;
        f.backEnd.on("GET", kRoute, ranking({"a"}));
        auto *stack = new PageStack(&f.context);
        detach(stack->push(new QWidget), "test");
        f.show(stack, {390, 800});
        bool ended = false;
        detach([](ScreenServices services, PageStack *stack, bool *ended) -> QCoro::Task<> {
            co_await pushLeaderboard(std::move(services), stack);
            *ended = true;
        }(f.services(), stack, &ended),
               "test");
        QTRY_COMPARE(stack->depth(), 2);
        auto *screen = qobject_cast<LeaderboardScreen *>(stack->top());
        QVERIFY(screen);
        QTRY_VERIFY(!screen->isLoading());
        QWidget *back = screen->findChild<QWidget *>(QStringLiteral("back"));
        QVERIFY(back);
        tap(back, back->rect().center());
        QTRY_COMPARE(stack->depth(), 1);
        QTRY_VERIFY(ended); // the opener's task ends with the page
    }
};

QTEST_MAIN(LeaderboardScreenTest)
#include "leaderboard_screen_test.moc"
