#include "core/data/content_repository.h"

#include <QTest>

using namespace quorvane;

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);

struct StoryFixture {
    QString id;
    NewsCategory category = NewsCategory::World;
    qint64 hoursAgo = 0;
    qint64 views = 0;
    bool featured = false;
    QStringList languages{"en"};
    QString title = QStringLiteral("Title");
    QString summary = QStringLiteral("Summary");
    QStringList tags;
    QStringList paragraphs;
    QString source = QStringLiteral("Source");
};

NewsArticle story(const StoryFixture &fixture) {
    ArticleTexts texts;
    for (const QString &code : fixture.languages) {
        texts.insert(code, ArticleText({.title = fixture.title, .summary = fixture.summary, .paragraphs = fixture.paragraphs, .tags = fixture.tags}));
    }
    return NewsArticle({.id = fixture.id,
                        .category = fixture.category,
                        .publishedAt = kNow.addSecs(-3600 * fixture.hoursAgo),
                        .source = fixture.source,
                        .views = fixture.views,
                        .texts = texts,
                        .featured = fixture.featured});
}

QStringList ids(const QList<NewsArticle> &stories) {
    QStringList result;
    for (const NewsArticle &article : stories) {
        result << article.id();
    }
    return result;
}

// Six English stories in an order that is neither by time nor by views; two also in Russian.
ContentRepository mixedRepository() {
    return ContentRepository({
        story({.id = "c", .category = NewsCategory::Tech, .hoursAgo = 3, .views = 500}),
        story({.id = "a", .category = NewsCategory::World, .hoursAgo = 1, .views = 100, .languages = {"en", "ru"}}),
        story({.id = "f", .category = NewsCategory::Tech, .hoursAgo = 6, .views = 900}),
        story({.id = "b", .category = NewsCategory::World, .hoursAgo = 2, .views = 700}),
        story({.id = "e", .category = NewsCategory::Life, .hoursAgo = 5, .views = 300, .languages = {"ru"}}),
        story({.id = "d", .category = NewsCategory::World, .hoursAgo = 4, .views = 800}),
        story({.id = "g", .category = NewsCategory::Life, .hoursAgo = 7, .views = 200}),
    });
}

} // namespace

class ContentRepositoryTest : public QObject {
    Q_OBJECT

private slots:
    void feedOrdersAndFilters_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("mostRead");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("newest first") << int(AppLanguage::English) << int(NewsCategory::Top) << false
                                      << QStringList{"a", "b", "c", "d", "f", "g"};
        QTest::newRow("most read") << int(AppLanguage::English) << int(NewsCategory::Top) << true
                                   << QStringList{"f", "d", "b", "c", "g", "a"};
        QTest::newRow("one category") << int(AppLanguage::English) << int(NewsCategory::World) << false
                                      << QStringList{"a", "b", "d"};
        QTest::newRow("category by views") << int(AppLanguage::English) << int(NewsCategory::Tech) << true
                                           << QStringList{"f", "c"};
        QTest::newRow("only the language's own texts") << int(AppLanguage::Russian) << int(NewsCategory::Top) << false
                                                       << QStringList{"a", "e"};
        QTest::newRow("language without stories") << int(AppLanguage::Korean) << int(NewsCategory::Top) << false
                                                  << QStringList{};
    }

    void feedOrdersAndFilters() {
        QFETCH(int, language);
        QFETCH(int, category);
        QFETCH(bool, mostRead);
        QFETCH(QStringList, expected);
        const auto repository = mixedRepository();
        const auto result = repository.feed(AppLanguage::Value(language),
                                            {.category = NewsCategory::Value(category), .mostRead = mostRead});
        QCOMPARE(ids(result), expected);
    }

    void microsecondsDecideTheOrderWithinAMillisecond() {
        const NewsArticle earlier({.id = "earlier", .publishedAt = kNow, .publishedAtMicrosecond = 1, .texts = {{"en", {}}}});
        const NewsArticle later({.id = "later", .publishedAt = kNow, .publishedAtMicrosecond = 2, .texts = {{"en", {}}}});
        QCOMPARE(ids(ContentRepository({earlier, later}).forLanguage(AppLanguage::English)), (QStringList{"later", "earlier"}));
    }

    void trendingAndFeatured() {
        const auto repository = mixedRepository();
        QCOMPARE(ids(repository.trending(AppLanguage::English)), (QStringList{"f", "d", "b", "c", "g"}));
        QVERIFY(repository.trending(AppLanguage::Korean).isEmpty());
        QVERIFY(repository.featured(AppLanguage::Korean).isEmpty());
        // None featured: the first three stories of the language.
        QCOMPARE(ids(repository.featured(AppLanguage::English)), (QStringList{"a", "b", "c"}));

        const ContentRepository oneFeatured({story({.id = "x", .hoursAgo = 1}), story({.id = "y", .hoursAgo = 9, .featured = true})});
        QCOMPARE(ids(oneFeatured.featured(AppLanguage::English)), QStringList{"y"});

        QList<NewsArticle> many;
        for (int i = 0; i < 5; ++i) {
            many << story({.id = QString::number(i), .hoursAgo = 5 - i, .featured = true});
        }
        QCOMPARE(ids(ContentRepository(many).featured(AppLanguage::English)), (QStringList{"4", "3", "2"}));
    }

    void relatedPutsTheSameCategoryFirst() {
        const auto repository = mixedRepository();
        // d is World: the other World stories first (newest first), then the rest newest first, four at most.
        const NewsArticle d = *repository.byId(u"d");
        QCOMPARE(ids(repository.related(d, AppLanguage::English)), (QStringList{"a", "b", "c", "f"}));
        // g is Life, the only Life story in English: the newest others follow.
        const NewsArticle g = *repository.byId(u"g");
        QCOMPARE(ids(repository.related(g, AppLanguage::English)), (QStringList{"a", "b", "c", "d"}));
        // Fewer than four others: all of them; a much newer story of another category still comes last.
        const ContentRepository small({story({.id = "old-tech", .category = NewsCategory::Tech, .hoursAgo = 50}),
                                       story({.id = "new-world", .category = NewsCategory::World, .hoursAgo = 0}),
                                       story({.id = "me", .category = NewsCategory::Tech, .hoursAgo = 1})});
        QCOMPARE(ids(small.related(*small.byId(u"me"), AppLanguage::English)), (QStringList{"old-tech", "new-world"}));
    }

    void libraryAndById() {
        const auto repository = mixedRepository();
        QCOMPARE(ids(repository.library({"g", "e", "a", "missing"}, AppLanguage::English)), (QStringList{"a", "g"}));
        QCOMPARE(ids(repository.library({"g", "e", "a"}, AppLanguage::Russian)), (QStringList{"a", "e"}));

        const ContentRepository twice({story({.id = "dup", .views = 1}), story({.id = "other"}), story({.id = "dup", .views = 2})});
        QCOMPARE(twice.byId(u"dup")->views(), 1);
        QVERIFY(!twice.byId(u"none"));
    }

    void searchMatchesTitleSummaryTagsAndSource_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("blanks trimmed, any case") << "  AI " << QStringList{"title", "summary", "tag", "source"};
        QTest::newRow("paragraphs are not searched") << "hidden" << QStringList{};
        QTest::newRow("blank query") << "   " << QStringList{};
        QTest::newRow("Cyrillic lower-cased") << "ЭКОНОМИКА" << QStringList{"cyrillic"};
    }

    void searchMatchesTitleSummaryTagsAndSource() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const ContentRepository repository({
            story({.id = "source", .hoursAgo = 4, .source = "Fair Play Daily"}),
            story({.id = "title", .hoursAgo = 1, .title = "The rise of Ai"}),
            story({.id = "tag", .hoursAgo = 3, .tags = {"Future", "RAIL"}}),
            story({.id = "summary", .hoursAgo = 2, .summary = "Chairs and tables"}),
            story({.id = "none", .hoursAgo = 5, .paragraphs = {"ai hidden in the body"}}),
            story({.id = "cyrillic", .hoursAgo = 6, .title = "Экономика"}),
        });
        QCOMPARE(ids(repository.search(AppLanguage::English, query)), expected);
    }

    void keywordScores() {
        const ContentRepository repository({
            // 5 × 2 (title) + 3 (one tag, however often it holds the keyword) = 13.
            story({.id = "thirteen", .hoursAgo = 5, .title = "Rail and more rail", .tags = {"rail rail", "Other"}}),
            story({.id = "fourteen", .hoursAgo = 6, .summary = "rail rail rail rail rail rail rail"}),
            story({.id = "twelve", .hoursAgo = 7, .summary = "rail rail rail rail rail rail"}),
            // 2 (summary) + 3 paragraph occurrences = 5, twice: the newer first.
            story({.id = "five-old", .hoursAgo = 3, .summary = "RAIL", .paragraphs = {"rail", "Rail, rail"}}),
            story({.id = "five-new", .hoursAgo = 1, .title = "Railway"}),
            story({.id = "zero", .hoursAgo = 0, .title = "Nothing"}),
            // "aa" in "aaaa" is found twice, not three times: 5 × 2 = 10, below the 12 of six in a summary.
            story({.id = "aa-ten", .hoursAgo = 0, .title = "aaaa"}),
            story({.id = "aa-twelve", .hoursAgo = 9, .summary = "aa aa aa aa aa aa"}),
        });
        QCOMPARE(ids(repository.keywordArticles(AppLanguage::English, u" Rail ")),
                 (QStringList{"fourteen", "thirteen", "twelve", "five-new", "five-old"}));
        QCOMPARE(ids(repository.keywordArticles(AppLanguage::English, u"aa")), (QStringList{"aa-twelve", "aa-ten"}));
        QVERIFY(repository.keywordArticles(AppLanguage::English, u"  ").isEmpty());
        QVERIFY(repository.keywordArticles(AppLanguage::Korean, u"rail").isEmpty());
    }

    void hotSearches() {
        const ContentRepository empty;
        const QStringList english{"global governance", "climate summit",  "artificial intelligence", "city renewal",
                                  "ocean protection",  "slow reading",    "high-speed rail",         "space exploration"};
        QCOMPARE(empty.hotSearches(AppLanguage::English), english);
        QCOMPARE(empty.hotSearches(AppLanguage::Chinese).first(), QStringLiteral("全球治理"));
        QCOMPARE(empty.hotSearches(AppLanguage::Chinese).size(), 8);
        QCOMPARE(empty.hotSearches(AppLanguage::Russian), english);

        const ContentRepository russian({
            story({.id = "old", .hoursAgo = 5, .languages = {"ru"}, .tags = {"t5", "t6", "t7", "t8", "t9"}}),
            story({.id = "new", .hoursAgo = 1, .languages = {"ru"}, .tags = {"t1", "t2", "t1"}}),
            story({.id = "mid", .hoursAgo = 3, .languages = {"ru"}, .tags = {"t2", "T2", "t3", "t4"}}),
        });
        QCOMPARE(russian.hotSearches(AppLanguage::Russian), (QStringList{"t1", "t2", "T2", "t3", "t4", "t5", "t6", "t7"}));
        // Stories without tags give nothing: the English list.
        const ContentRepository untagged({story({.id = "x", .languages = {"ru"}})});
        QCOMPARE(untagged.hotSearches(AppLanguage::Russian), english);
    }

    void queriesDoNotChangeTheStories() {
        const auto repository = mixedRepository();
        const QStringList before = ids(repository.articles());
        repository.feed(AppLanguage::English, {.mostRead = true});
        repository.keywordArticles(AppLanguage::English, u"title");
        QCOMPARE(ids(repository.articles()), before);
    }
};

QTEST_GUILESS_MAIN(ContentRepositoryTest)
#include "content_repository_test.moc"
