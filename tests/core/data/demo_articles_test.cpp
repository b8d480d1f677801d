// Checks the bundled demo stories and advertising creatives (assets/demo) against the tables they must
// follow.
#include "core/data/ad_creatives.h"
#include "core/data/content_repository.h"
#include "core/data/demo_articles.h"

#include <QSet>
#include <QTest>
#include <QUrl>

using namespace quorvane;

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30));

struct Row {
    QString id;
    NewsCategory category;
    QString image;
    QString source;
    qint64 views;
    qint64 age;
    bool featured, breaking, audio;
    QString title;
    QStringList tags;
};

const QList<Row> &table() {
    static const QList<Row> rows{
        {"global-governance", NewsCategory::World, "city.jpg", "新华社 / Xinhua", 12800, 2100, true, true, true,
         "A new direction for global governance", {"Global governance", "Cooperation", "Multilateralism"}},
        {"climate-summit", NewsCategory::World, "lake.jpg", "联合国新闻 / UN News", 9600, 7200, true, false, true,
         "Climate summit reaches landmark deal", {"Climate", "Sustainability", "Diplomacy"}},
        {"ai-future", NewsCategory::Tech, "ai.jpg", "自然 / Nature", 15400, 12000, true, true, true,
         "How AI is reshaping the future of work", {"Artificial intelligence", "Future of work", "Ethics"}},
        {"economy-outlook", NewsCategory::Business, "business.jpg", "财经日报 / Financial Daily", 8700, 15000, false, false, true,
         "The global economy looks for its next engine", {"Global economy", "Green investment", "Digital trade"}},
        {"culture-heritage", NewsCategory::Culture, "culture.jpg", "文化周刊 / Culture Weekly", 7300, 21600, false, false, true,
         "Cultural heritage finds new life in modern cities", {"Cultural heritage", "Urban renewal", "Public art"}},
        {"sports-unity", NewsCategory::Sports, "sports.jpg", "体坛周报 / Sports Weekly", 6200, 28800, false, false, true,
         "Sport connects the world: a gathering beyond victory", {"Sport", "Exchange", "Sportsmanship"}},
        {"city-renewal", NewsCategory::China, "skyline.jpg", "中国新闻网 / China News", 11200, 19200, false, false, false,
         "City renewal with a human touch", {"Urban renewal", "Community", "Lifestyle"}},
        {"ocean-protection", NewsCategory::Life, "ocean.jpg", "海洋地理 / Ocean Geographic", 5400, 32400, false, false, false,
         "A new chance for ocean protection", {"Ocean", "Conservation", "Climate"}},
        {"slow-reading", NewsCategory::Culture, "books.jpg", "阅读周刊 / Reading Weekly", 4300, 43200, false, false, false,
         "Slow down and read a book", {"Reading", "Lifestyle", "Books"}},
        {"guilin", NewsCategory::Travel, "travel.jpg", "旅行家 / Traveller", 9900, 93600, false, false, false,
         "Between mountains and water, meet a better self", {"Travel", "Nature", "Slow living"}},
        {"space-mission", NewsCategory::Tech, "space.jpg", "科技日报 / Science Daily", 8800, 25200, false, false, false,
         "A new step in space exploration", {"Space", "Science", "Exploration"}},
        {"health-hiking", NewsCategory::Health, "hiking.jpg", "健康时报 / Health Times", 3900, 104400, false, false, false,
         "Into nature: the health benefits of hiking", {"Health", "Hiking", "Nature"}},
        {"home-design", NewsCategory::Life, "interior.jpg", "家居美学 / Home & Design", 4600, 115200, false, false, false,
         "A good home starts with comfort", {"Home", "Design", "Living"}},
        {"education", NewsCategory::Education, "meeting.jpg", "教育观察 / Education Observer", 3500, 172800, false, false, false,
         "A new picture of education: helping every child be seen", {"Education", "Classroom", "Growth"}},
        {"global-trade", NewsCategory::World, "globe.jpg", "环球时报 / Global Times", 7100, 13200, false, false, false,
         "Where does global trade resilience come from?", {"Global trade", "Supply chains", "Economy"}},
        {"rail-network", NewsCategory::China, "train.jpg", "中国铁路 / China Railway", 8300, 36000, false, false, false,
         "High-speed rail links cities and lives", {"High-speed rail", "Cities", "Transport"}},
    };
    return rows;
}

const QStringList kAllLanguages{"zh-CN", "en", "ru", "fr", "de", "es", "ar", "hi", "ja", "ko", "ug"};

// Table positions (1-based) of the stories, in the order given.
QList<int> positions(const QList<NewsArticle> &stories) {
    QList<int> result;
    for (const NewsArticle &story : stories) {
        for (int i = 0; i < table().size(); ++i) {
            if (table()[i].id == story.id()) {
                result << i + 1;
            }
        }
    }
    return result;
}

QStringList adIds(const QList<AdCreative> &creatives) {
    QStringList ids;
    for (const AdCreative &creative : creatives) {
        ids << creative.id;
    }
    return ids;
}

} // namespace

class DemoArticlesTest : public QObject {
    Q_OBJECT

private slots:
    void storiesFollowTheTable() {
        const QList<NewsArticle> stories = loadDemoArticles(kNow);
        QCOMPARE(stories.size(), table().size());
        for (int i = 0; i < stories.size(); ++i) {
            const NewsArticle &story = stories[i];
            const Row &row = table()[i];
            const QByteArray where = QByteArray::number(i + 1) + ' ' + row.id.toUtf8();
            QVERIFY2(story.id() == row.id, where);
            QVERIFY2(story.category() == row.category, where);
            QVERIFY2(story.imageAsset() == row.image, where);
            QVERIFY2(story.imageUrl().isEmpty(), where);
            QVERIFY2(story.source() == row.source, where);
            QVERIFY2(story.views() == row.views, where);
            QVERIFY2(story.publishedAt() == kNow.addSecs(-row.age), where);
            QVERIFY2(story.featured() == row.featured && story.breaking() == row.breaking && story.audioAvailable() == row.audio, where);

            const QStringList languages = i < 6 ? kAllLanguages : kAllLanguages.mid(0, 2);
            QVERIFY2(story.texts().codes() == languages, where);
            for (const auto &[code, text] : story.texts()) {
                const QByteArray place = where + " [" + code.toUtf8() + ']';
                const bool main = code == "zh-CN" || code == "en";
                const int paragraphs = main ? 3 : (i < 2 ? 2 : 3);
                const int tags = main ? 3 : 2;
                QVERIFY2(text.paragraphs().size() == paragraphs, place);
                QVERIFY2(text.tags().size() == tags, place);
                QVERIFY2(!text.subtitle(), place);
                QVERIFY2(!text.title().isEmpty() && !text.summary().isEmpty(), place);
            }
            QVERIFY2(story.textFor(AppLanguage::English).title() == row.title, where);
            QVERIFY2(story.textFor(AppLanguage::English).tags() == row.tags, where);
        }
    }

    void sourceAddressesAreSharedByOutlet() {
        const QList<NewsArticle> stories = loadDemoArticles(kNow);
        const auto url = [&](int position) { return stories[position - 1].sourceUrl(); };
        const QList<QList<int>> outlets{{1}, {2}, {3, 8, 11}, {4, 15}, {5, 6, 7, 9, 10, 12, 13, 14, 16}};
        QSet<QString> distinct;
        for (const QList<int> &group : outlets) {
            for (int position : group) {
                QCOMPARE(url(position), url(group.first()));
            }
            const QUrl address(url(group.first()));
            QCOMPARE(address.scheme(), QStringLiteral("https"));
            QVERIFY(!address.host().isEmpty());
            distinct.insert(url(group.first()));
        }
        QCOMPARE(distinct.size(), outlets.size());
    }

    void repositoryQueriesOverTheDemoStories() {
        const ContentRepository repository(loadDemoArticles(kNow));
        QCOMPARE(positions(repository.forLanguage(AppLanguage::English)),
                 (QList<int>{1, 2, 3, 15, 4, 7, 5, 11, 6, 8, 16, 9, 10, 12, 13, 14}));
        QCOMPARE(positions(repository.forLanguage(AppLanguage::Russian)), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(positions(repository.trending(AppLanguage::English)), (QList<int>{3, 1, 7, 10, 2}));
        QCOMPARE(positions(repository.featured(AppLanguage::Chinese)), (QList<int>{1, 2, 3}));

        QList<int> lastDay;
        for (const NewsArticle &story : repository.articles()) {
            if (story.publishedAt().secsTo(kNow) < 24 * 3600) {
                lastDay << positions({story});
            }
        }
        QCOMPARE(lastDay, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 16}));
        QVERIFY(repository.byId(u"global-governance"));
    }

    void builtOnceAroundOneReferenceTime() {
        const QList<NewsArticle> &stories = demoArticles();
        QCOMPARE(&demoArticles(), &stories);
        QCOMPARE(stories.size(), 16);
        const QDateTime reference = stories.first().publishedAt().addSecs(table().first().age);
        for (int i = 0; i < stories.size(); ++i) {
            QCOMPARE(stories[i].publishedAt().addSecs(table()[i].age), reference);
        }
        QCOMPARE(reference.timeSpec(), Qt::LocalTime);
    }

    void creativesFollowTheTable() {
        const QList<AdCreative> &creatives = adCreatives();
        QCOMPARE(adIds(creatives),
                 (QStringList{"ad-kelvarin-zh-CN", "ad-kelvarin-en", "ad-kelvarin-ug", "ad-kelvarin-ar", "ad-kelvarin-de",
                              "ad-kelvarin-fr", "ad-kelvarin-es", "ad-kelvarin-ru", "ad-kelvarin-ja", "ad-kelvarin-ko",
                              "ad-kelvarin-hi", "ad-travel", "ad-home", "ad-audio"}));
        const QString homePage = creatives[1].link;
        // The web domain shown in the calls to action: the home page's host, with or without "www.".
        const QString host = QUrl(homePage).host();
        const QString domain = host.startsWith(QStringLiteral("www.")) ? host.mid(4) : host;
        QVERIFY(!domain.isEmpty());
        for (int i = 0; i < 11; ++i) {
            const AdCreative &kelvarin = creatives[i];
            QCOMPARE(kelvarin.id, QStringLiteral("ad-kelvarin-") + kelvarin.language);
            QCOMPARE(kelvarin.advertiser, QStringLiteral("Kelvarin"));
            QCOMPARE(kelvarin.imageAsset, QStringLiteral("meeting.jpg"));
            QCOMPARE(kelvarin.link, homePage);
            QVERIFY2(kelvarin.callToAction.contains(domain), qPrintable(kelvarin.id));
            QVERIFY2(kelvarin.body.contains(kelvarin.language == "hi" ? QStringLiteral("केलवारिन") : QStringLiteral("Kelvarin")),
                     qPrintable(kelvarin.id));
        }
        const QUrl home(homePage);
        QCOMPARE(home.scheme(), QStringLiteral("https"));
        QVERIFY(home.path().isEmpty() || home.path() == "/");

        QCOMPARE(creatives[0].headline, QStringLiteral("连接中国工厂与全球买家"));
        QCOMPARE(creatives[0].body, QStringLiteral("Kelvarin 是跨境 B2B 平台：认证供应商、多语种目录与托管支付，让采购决策更简单。"));
        QVERIFY(creatives[0].callToAction == QStringLiteral("访问 ") + domain || creatives[0].callToAction == QStringLiteral("访问 ") + host);
        QCOMPARE(creatives[1].headline, QStringLiteral("Connecting Chinese factories with global buyers"));
        QCOMPARE(creatives[1].body, QStringLiteral("Kelvarin is a cross-border B2B marketplace: verified suppliers, a translated "
                                                   "catalogue and escrow payments that make sourcing decisions simpler."));
        QVERIFY(creatives[1].callToAction == QStringLiteral("Visit ") + domain || creatives[1].callToAction == QStringLiteral("Visit ") + host);

        const QString web = QStringLiteral(QUORVANE_WEB_ADDRESS);
        struct English { QString advertiser, headline, body, action, link, image; };
        const QList<English> english{
            {"Quorvane Travel", "See a bigger world", "Curated journeys for curious readers. Every departure is a new beginning.",
             "Explore journeys", web + "/travel", "ocean.jpg"},
            {{}, "A calmer home starts here", "Warm light, natural textures and space to breathe.", "Discover more",
             web + "/living", "interior.jpg"},
            {{}, "Hear every detail", "Studio-grade headphones, tuned for long reads and quiet mornings.", "Listen now",
             web + "/audio", "headphones.jpg"},
        };
        for (int i = 0; i < english.size(); ++i) {
            const AdCreative &creative = creatives[11 + i];
            QCOMPARE(creative.language, QStringLiteral("en"));
            if (!english[i].advertiser.isEmpty()) {
                QCOMPARE(creative.advertiser, english[i].advertiser);
            }
            QCOMPARE(creative.headline, english[i].headline);
            QCOMPARE(creative.body, english[i].body);
            QCOMPARE(creative.callToAction, english[i].action);
            QCOMPARE(creative.link, english[i].link);
            QCOMPARE(creative.imageAsset, english[i].image);
        }

        // headphones.jpg is the only picture of the creatives that no demo story uses.
        QSet<QString> storyImages;
        for (const Row &row : table()) {
            storyImages.insert(row.image);
        }
        QStringList unused;
        for (const AdCreative &creative : creatives) {
            if (!storyImages.contains(creative.imageAsset) && !unused.contains(creative.imageAsset)) {
                unused << creative.imageAsset;
            }
        }
        QCOMPARE(unused, QStringList{"headphones.jpg"});
    }

    void adSlots_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int>>("slotIndices");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English rotates") << "en" << QList<int>{0, 1, 2, 3, 4}
                                         << QStringList{"ad-kelvarin-en", "ad-travel", "ad-home", "ad-audio", "ad-kelvarin-en"};
        QTest::newRow("slot -1 is the last English") << "en" << QList<int>{-1} << QStringList{"ad-audio"};
        QTest::newRow("Chinese fills every slot") << "zh-CN" << QList<int>{0, 1, 5, -1}
                                                  << QStringList(4, "ad-kelvarin-zh-CN");
        QTest::newRow("one creative for Hindi") << "hi" << QList<int>{5} << QStringList{"ad-kelvarin-hi"};
        QTest::newRow("unknown code: English") << "pt" << QList<int>{0} << QStringList{"ad-kelvarin-en"};
    }

    void adSlots() {
        QFETCH(QString, language);
        QFETCH(QList<int>, slotIndices);
        QFETCH(QStringList, expected);
        const ContentRepository repository;
        QStringList shown;
        for (int slot : slotIndices) {
            shown << repository.adFor(slot, language).id;
        }
        QCOMPARE(shown, expected);
    }
};

QTEST_GUILESS_MAIN(DemoArticlesTest)
#include "demo_articles_test.moc"
