#include "app_state_fixture.h"

#include "core/state/start_view.h"

#include <QSignalSpy>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

// A state over the demo stories (the back end fails), loaded and settled.
std::unique_ptr<AppStateFixture> demoState() {
    auto f = std::make_unique<AppStateFixture>();
    f->failFeed();
    f->load();
    f->settle();
    return f;
}

NewsArticle demo(const AppStateFixture &f, const char *id) { return *f.state->repository().byId(QString::fromLatin1(id)); }

} // namespace

class AppStateLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void setSectionNotifiesOnlyWhenSomethingChanges() {
        auto f = demoState();
        f->state->setSection(2);
        QSignalSpy changes(f->state.get(), &AppState::changed);
        f->state->setSection(2);
        QCOMPARE(changes.count(), 0);
        f->state->openArticle(demo(*f, "guilin"));
        f->state->setSection(2); // same section, but a story is open: it closes
        QCOMPARE(changes.count(), 2);
        QVERIFY(!f->state->activeArticleId());
    }

    void closeTab_data() {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("expectedActive");
        QTest::newRow("closing the active last tab") << "c" << "c" << "b";
        QTest::newRow("closing the active first tab") << "a" << "a" << "b";
        QTest::newRow("closing an inactive tab") << "c" << "a" << "c";
        QTest::newRow("closing an absent tab") << "b" << "zz" << "b";
    }

    void closeTab() {
        QFETCH(QString, active);
        QFETCH(QString, closed);
        QFETCH(QString, expectedActive);
        const QMap<QString, QString> ids{{"a", "global-governance"}, {"b", "climate-summit"}, {"c", "ai-future"}};
        auto f = demoState();
        for (const QString &key : {"a", "b", "c"}) {
            f->state->openArticle(*f->state->repository().byId(ids[key]));
        }
        f->state->activateTab(ids[active]);
        f->state->closeTab(ids.value(closed, closed));
        QCOMPARE(f->state->activeArticleId().value_or(QString()), ids[expectedActive]);
    }

    void closingTheOnlyTabLeavesNoneActive() {
        auto f = demoState();
        f->state->openArticle(demo(*f, "guilin"));
        f->state->closeTab("guilin");
        QVERIFY(f->state->openTabIds().isEmpty());
        QVERIFY(!f->state->activeArticleId());
    }

    void openingInANewTabMovesAnOpenTabToTheEnd() {
        auto f = demoState();
        f->state->openArticle(demo(*f, "global-governance"));
        f->state->openArticle(demo(*f, "climate-summit"));
        f->state->openArticle(demo(*f, "ai-future"));
        f->state->openArticle(demo(*f, "global-governance"));
        QCOMPARE(f->state->openTabIds(), (QStringList{"global-governance", "climate-summit", "ai-future"}));
        f->state->openArticle(demo(*f, "global-governance"), true);
        QCOMPARE(f->state->openTabIds(), (QStringList{"climate-summit", "ai-future", "global-governance"}));
    }

    void historyKeepsTheNewest80() {
        auto f = demoState();
        for (int i = 1; i <= 81; ++i) {
            f->fakes.clock->advanceSeconds(60);
            f->state->recordHistory(QStringLiteral("story-%1").arg(i));
        }
        QCOMPARE(f->state->history().size(), 80);
        QCOMPARE(f->state->history().first().id(), QStringLiteral("story-81"));
        QCOMPARE(f->state->history().last().id(), QStringLiteral("story-2"));
        f->state->recordHistory("story-40"); // reading again moves it to the front, once
        QCOMPARE(f->state->history().first().id(), QStringLiteral("story-40"));
        QCOMPARE(f->state->history().size(), 80);
    }

    void recentSearchesFoldCaseAndKeepEight() {
        auto f = demoState();
        f->state->commitSearch("  Climate ");
        f->state->commitSearch("rail");
        f->state->commitSearch("CLIMATE");
        QCOMPARE(f->state->recentSearches(), (QStringList{"CLIMATE", "rail"}));
        QCOMPARE(f->state->query(), QStringLiteral("CLIMATE"));
        for (int i = 1; i <= 7; ++i) {
            f->state->commitSearch(QStringLiteral("q%1").arg(i));
        }
        QCOMPARE(f->state->recentSearches().size(), 8);
        QCOMPARE(f->state->recentSearches().first(), QStringLiteral("q7"));
        QVERIFY(!f->state->recentSearches().contains("rail")); // the ninth drops the oldest
        QCOMPARE(f->state->recentSearches().last(), QStringLiteral("CLIMATE"));

        QSignalSpy changes(f->state.get(), &AppState::changed);
        f->state->commitSearch("   ");
        QCOMPARE(changes.count(), 0);
    }

    void removingAnAbsentBookmarkDoesNothing() {
        auto f = demoState();
        f->state->toggleBookmark("guilin");
        QSignalSpy changes(f->state.get(), &AppState::changed);
        f->state->removeBookmark("not-there");
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f->state->bookmarkIds(), QStringList{"guilin"});
        f->state->removeBookmark("guilin");
        QCOMPARE(changes.count(), 1);
        QVERIFY(f->state->bookmarkIds().isEmpty());
    }

    void libraryIsStored() {
        auto f = demoState();
        f->state->toggleBookmark("guilin");
        f->state->toggleBookmark("ai-future");
        f->state->commitSearch("rail");
        f->state->openArticle(demo(*f, "guilin"));
        QTest::qWait(0);
        const LocalStore reread = runTask(LocalStore::open(*f->fakes.folders));
        QCOMPARE(reread.readBookmarks(), (QStringList{"guilin", "ai-future"}));
        QCOMPARE(reread.readSearches(), QStringList{"rail"});
        QCOMPARE(reread.readHistory().first().id(), QStringLiteral("guilin"));
    }

    void historyItemsAreNewestFirstAndReadable() {
        auto f = demoState();
        f->state->recordHistory("guilin");
        f->fakes.clock->advanceSeconds(10);
        f->state->recordHistory("unknown-story");
        f->fakes.clock->advanceSeconds(10);
        f->state->recordHistory("ai-future");
        QStringList ids;
        for (const auto &item : f->state->historyItems()) {
            ids << item.article().id();
        }
        QCOMPARE(ids, (QStringList{"ai-future", "guilin"}));
    }

    void todayNewsFreshnessPoints() {
        // No story from the last 24 hours: every story competes, and freshness gives 400 points at 24 hours
        // and none from 48 hours on. C (72 h, 1150 views = 402.5) beats A (24 h, no views = 400), which
        // beats B (48 h, 1142 views = 399.7).
        AppStateFixture f;
        const QDateTime now = f.fakes.clock->now();
        auto at = [&](qint64 hoursAgo) { return now.addSecs(-hoursAgo * 3600).toUTC().toString(Qt::ISODateWithMs); };
        f.serveFeed({AppStateFixture::story("B", "world", 1142, at(48)), AppStateFixture::story("A", "world", 0, at(24)),
                     AppStateFixture::story("C", "world", 1150, at(72))});
        f.load();
        f.settle();
        QCOMPARE(f.ids(f.state->todayNews()), (QStringList{"C", "A", "B"}));
    }

    void todayNewsPrefersTheLastDayAndHistory() {
        AppStateFixture f;
        const QDateTime now = f.fakes.clock->now();
        auto at = [&](qint64 minutesAgo) { return now.addSecs(-minutesAgo * 60).toUTC().toString(Qt::ISODateWithMs); };
        f.serveFeed({AppStateFixture::story("old", "world", 100000, at(25 * 60)),
                     AppStateFixture::story("tech", "tech", 0, at(60)),
                     AppStateFixture::story("world", "world", 0, at(60))});
        f.load();
        f.settle();
        // Equal scores: the newer first, then the affinity of what was read lifts the tech story.
        QCOMPARE(f.ids(f.state->todayNews()).size(), 2); // the 25-hour-old story is not a candidate
        f.state->recordHistory("tech");
        QCOMPARE(f.ids(f.state->todayNews()), (QStringList{"tech", "world"}));
    }

    void channelFeedOfTopHoldsOnlyTopStories() {
        AppStateFixture f;
        f.serveFeed({AppStateFixture::story("w1", "world"), AppStateFixture::story("t1", "top"),
                     AppStateFixture::story("t2", "nonsense"), AppStateFixture::story("w2", "world"),
                     AppStateFixture::story("w3", "world"), AppStateFixture::story("w4", "world")});
        f.load();
        f.settle();
        QCOMPARE(f.state->channelFeed(NewsCategory::Top).size(), 2);
        QCOMPARE(f.state->channelFeed(NewsCategory::World).size(), 3);
    }

    void startView_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("onboarded");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("active");
        QTest::newRow("after another argument") << QStringList{"--verbose", "--shot=channels"} << true << 1 << "";
        QTest::newRow("empty value") << QStringList{"--shot="} << false << 2 << "";
        QTest::newRow("unknown value") << QStringList{"--shot=profile"} << true << 0 << "";
        QTest::newRow("settings") << QStringList{"--shot=settings"} << true << 4 << "";
        QTest::newRow("article") << QStringList{"--shot=article"} << true << 2 << "global-governance";
        QTest::newRow("only the first counts") << QStringList{"--shot=settings", "--shot=channels"} << true << 4 << "";
        QTest::newRow("none") << QStringList{"--other"} << false << 2 << "";
    }

    void startView() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, onboarded);
        QFETCH(int, section);
        QFETCH(QString, active);
        auto f = demoState();
        f->state->setSection(2);
        runTask(applyStartView(f->state.get(), arguments));
        QCOMPARE(f->state->onboarded(), onboarded);
        QCOMPARE(f->state->section(), section);
        QCOMPARE(f->state->activeArticleId().value_or(QString()), active);
    }

    void articleStartViewWithoutTheStory() {
        AppStateFixture f;
        f.serveFeed({AppStateFixture::story("live-1")});
        f.load();
        f.settle();
        runTask(applyStartView(f.state.get(), {"--shot=article"}));
        QVERIFY(f.state->onboarded());
        QVERIFY(!f.state->activeArticleId());
    }
};

QTEST_GUILESS_MAIN(AppStateLibraryTest)
#include "app_state_library_test.moc"
