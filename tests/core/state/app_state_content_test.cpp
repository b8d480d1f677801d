#include "app_state_fixture.h"

#include "core/data/demo_articles.h"

#include <QSignalSpy>

using namespace quorvane;
using namespace quorvane::testing;
using namespace std::chrono_literals;

class AppStateContentTest : public QObject {
    Q_OBJECT

private slots:
    void firstStartWithoutBackEndKeepsTheDemoStories() {
        AppStateFixture f;
        f.failFeed();
        f.load();
        f.settle();
        QVERIFY(!f.state->contentLive());
        QCOMPARE(f.state->repository().articles().size(), demoArticles().size());
        QCOMPARE(f.backEnd.requests().first().query.queryItemValue("lang"), QStringLiteral("zh-CN"));
    }

    void liveFeedReplacesTheStories() {
        AppStateFixture f;
        f.serveFeed({AppStateFixture::story("live-1")});
        f.load();
        f.settle();
        QVERIFY(f.state->contentLive());
        QCOMPARE(f.ids(f.state->headlines()), QStringList{"live-1"});
    }

    void laterEmptyFeedKeepsTheHeldStories() {
        AppStateFixture f;
        f.serveFeed({AppStateFixture::story("live-1")});
        f.load();
        f.settle();
        f.serveFeed({});
        runTask(f.state->refreshContent());
        QVERIFY(f.state->contentLive());
        QCOMPARE(f.ids(f.state->headlines()), QStringList{"live-1"});
    }

    void laterFailureWithoutStoriesOfTheLanguageBringsTheDemoBack() {
        AppStateFixture f;
        f.serveFeed({AppStateFixture::story("live-1")}); // a Chinese feed: texts only under zh-CN
        f.load();
        f.settle();
        f.failFeed();
        f.state->setLanguage(AppLanguage::Russian); // starts a load, which fails
        f.settle();
        QVERIFY(!f.state->contentLive());
        QCOMPARE(f.state->headlines().size(), 6); // the demo stories written in Russian
        QCOMPARE(f.backEnd.requests().last().query.queryItemValue("lang"), QStringLiteral("ru"));
    }

    void laterFailureWithStoriesOfTheLanguageKeepsThem() {
        AppStateFixture f;
        f.serveFeed({AppStateFixture::story("live-1")});
        f.load();
        f.settle();
        f.failFeed();
        runTask(f.state->refreshContent());
        QVERIFY(!f.state->contentLive());
        QCOMPARE(f.ids(f.state->headlines()), QStringList{"live-1"});
    }

    void aSecondLoadWhileLoadingStartsNothing() {
        AppStateFixture f;
        FakeBackEnd::Reply slow = FakeBackEnd::envelopeReply(QJsonObject{{"items", QJsonArray{}}});
        slow.delay = 200ms;
        f.backEnd.on("GET", "/api/v1/feed", slow);
        f.load();
        QVERIFY(f.state->contentLoading());
        QSignalSpy changes(f.state.get(), &AppState::changed);
        runTask(f.state->refreshContent());
        QCOMPARE(changes.count(), 0);
        f.settle();
        QCOMPARE(f.backEnd.requestsTo("/api/v1/feed").size(), 1);
    }

    // The reader picks a language while the first load still runs: that load's answer is for the old
    // language and is dropped, and the new language's stories are loaded as soon as it ends.
    void languageChangeDuringALoadLoadsTheNewLanguage() {
        AppStateFixture f;
        FakeBackEnd::Reply slow = FakeBackEnd::envelopeReply(QJsonObject{{"items", QJsonArray{AppStateFixture::story("stale")}}});
        slow.delay = 200ms;
        const FakeBackEnd::Reply fresh =
            FakeBackEnd::envelopeReply(QJsonObject{{"items", QJsonArray{AppStateFixture::story("fresh")}}});
        f.backEnd.onSequence("GET", "/api/v1/feed", {slow, fresh});
        f.load();
        QVERIFY(f.state->contentLoading());
        f.state->setLanguage(AppLanguage::French);
        f.settle();
        const QList<FakeBackEnd::Request> loads = f.backEnd.requestsTo("/api/v1/feed");
        QCOMPARE(loads.size(), 2);
        QCOMPARE(loads[0].query.queryItemValue("lang"), QStringLiteral("zh-CN"));
        QCOMPARE(loads[1].query.queryItemValue("lang"), QStringLiteral("fr"));
        QVERIFY(f.state->contentLive());
        QCOMPARE(f.ids(f.state->headlines()), QStringList{"fresh"});
        QVERIFY(!f.state->repository().byId(u"stale").has_value());
    }

    void notifiesAtStartAndAtEnd() {
        AppStateFixture f;
        f.serveFeed({});
        f.load();
        f.settle();
        QSignalSpy changes(f.state.get(), &AppState::changed);
        QList<bool> loadingAtEachChange;
        connect(f.state.get(), &AppState::changed, this, [&] { loadingAtEachChange << f.state->contentLoading(); });
        runTask(f.state->refreshContent());
        QCOMPARE(loadingAtEachChange, (QList<bool>{true, false}));
    }

    void languageChangeDropsTabsWithoutTextAndIsStored() {
        AppStateFixture f;
        f.failFeed();
        f.load();
        f.settle();
        const auto governance = f.state->repository().byId(u"global-governance");
        const auto guilin = f.state->repository().byId(u"guilin"); // Chinese and English only
        f.state->openArticle(*governance);
        f.state->openArticle(*guilin);
        f.state->setLanguage(AppLanguage::French);
        QCOMPARE(f.state->openTabIds(), QStringList{"global-governance"});
        QVERIFY(!f.state->activeArticleId().has_value());
        f.settle();
        QCOMPARE(runTask(LocalStore::open(*f.fakes.folders)).readLanguage(), AppLanguage(AppLanguage::French));
    }
};

QTEST_GUILESS_MAIN(AppStateContentTest)
#include "app_state_content_test.moc"
