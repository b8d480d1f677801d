#include "home_fixture.h"

#include "ui/features/home/home_content.h"

using namespace quorvane;
using namespace quorvane::ui::home;
using quorvane::testing::HomeFixture;
using quorvane::testing::StoryItem;

Q_DECLARE_METATYPE(QList<StoryItem>)

class HomeContentTest : public QObject {
    Q_OBJECT

private slots:
    // The reader's order: 1000 per read or kept story of the category, plus views, minus 2 per whole
    // hour since publication.
    void personalizedOrder_data() {
        QTest::addColumn<QList<StoryItem>>("stories");
        QTest::addColumn<QStringList>("read"); // oldest first
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expected");

        const QList<StoryItem> pair{{.id = "t", .category = "travel", .hoursAgo = 0, .views = 10},
                                    {.id = "s", .category = "sports", .hoursAgo = 0, .views = 5},
                                    {.id = "w", .category = "world", .hoursAgo = 0, .views = 5}};
        QTest::newRow("no history, no bookmarks: as given") << pair << QStringList{} << QStringList{}
                                                            << QStringList{"s", "t"} << QStringList{"s", "t"};
        QTest::newRow("a read category goes first") << pair << QStringList{"w"} << QStringList{}
                                                    << QStringList{"t", "s", "w"} << QStringList{"w", "t", "s"};
        QTest::newRow("bookmarks count too") << pair << QStringList{} << QStringList{"s"} << QStringList{"t", "s"}
                                             << QStringList{"s", "t"};

        // 31 read stories: the 30 newest are world stories, the oldest a sports one, which is past the
        // 30 that count; so sports scores as a category never read.
        QList<StoryItem> many = pair;
        QStringList read{"s"};
        for (int i = 0; i < 30; ++i) {
            many.append({.id = QString("w%1").arg(i), .category = "world", .hoursAgo = 5});
            read.append(QString("w%1").arg(i));
        }
        QTest::newRow("only the 30 latest reads count") << many << read << QStringList{} << QStringList{"s", "t"}
                                                        << QStringList{"t", "s"};

        // Equal views, both new: the category read twice is 2000 ahead of one never read.
        const QList<StoryItem> equal{{.id = "a", .category = "culture", .hoursAgo = 0, .views = 50},
                                     {.id = "b", .category = "business", .hoursAgo = 0, .views = 50},
                                     {.id = "b1", .category = "business", .hoursAgo = 3},
                                     {.id = "b2", .category = "business", .hoursAgo = 4},
                                     {.id = "x", .category = "tech", .hoursAgo = 4}};
        QTest::newRow("read twice beats never read") << equal << QStringList{"b1", "b2"} << QStringList{}
                                                     << QStringList{"a", "b"} << QStringList{"b", "a"};

        // Hours since publication: 2 points each; a story dated ahead gains.
        const QList<StoryItem> aged{{.id = "old", .category = "life", .hoursAgo = 3, .views = 105},
                                    {.id = "new", .category = "life", .hoursAgo = 0, .views = 100},
                                    {.id = "ahead", .category = "life", .hoursAgo = -2, .views = 97},
                                    {.id = "r", .category = "tech", .hoursAgo = 9}};
        QTest::newRow("hours cost two points") << aged << QStringList{"r"} << QStringList{}
                                               << QStringList{"old", "new", "ahead"} << QStringList{"ahead", "new", "old"};
    }
    void personalizedOrder() {
        QFETCH(QList<StoryItem>, stories);
        QFETCH(QStringList, read);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        HomeFixture home;
        home.serve(stories);
        const QDateTime servedAt = home.fakes.clock->now();
        for (const QString &id : read) {
            home.fakes.clock->advanceSeconds(60);
            home.state->recordHistory(id);
        }
        for (const QString &id : kept) {
            home.state->toggleBookmark(id);
        }
        QList<NewsArticle> list;
        for (const QString &id : given) {
            list.append(*home.state->repository().byId(id));
        }
        QCOMPARE(HomeFixture::ids(personalizedForYou(*home.state, list, servedAt)), expected);
    }

    // Top picks are personalised only on the top category; the other stories keep the feed's order.
    void topPicksAndOthers() {
        HomeFixture home;
        QList<StoryItem> stories = HomeFixture::stories(12, 3);
        home.serve(stories);
        // s3 and s11 are the tech stories; the rest go by views, less two per hour of age.
        home.state->toggleBookmark("s11");
        HomeContent top = HomeContent::read(*home.state, false);
        QCOMPARE(HomeFixture::ids(top.topPicks), (QStringList{"s3", "s11", "s10", "s9"}));
        QCOMPARE(HomeFixture::ids(top.others), (QStringList{"s4", "s5", "s6", "s7", "s8"}));
        QCOMPARE(top.ad.id, QStringLiteral("ad-kelvarin-en"));

        HomeContent wide = HomeContent::read(*home.state, true);
        QVERIFY(wide.topPicks.isEmpty());
        QCOMPARE(wide.ad.id, QStringLiteral("ad-travel"));

        home.state->selectCategory(NewsCategory::Tech);
        HomeContent tech = HomeContent::read(*home.state, false);
        QVERIFY(tech.featured.isEmpty());
        QCOMPARE(HomeFixture::ids(tech.topPicks), (QStringList{"s3", "s11"}));
    }

    void channelsKeepOnlyCategoriesWithStories() {
        HomeFixture home;
        home.serve({{.id = "a", .category = "tech"}, {.id = "b", .category = "world"}, {.id = "c", .category = "health"}});
        const HomeContent content = HomeContent::read(*home.state, false);
        QCOMPARE(content.channels.size(), 2);
        QCOMPARE(content.channels[0].category, NewsCategory(NewsCategory::World));
        QCOMPARE(content.channels[1].category, NewsCategory(NewsCategory::Tech));
    }
};

QTEST_MAIN(HomeContentTest)
#include "home_content_test.moc"
