#include "core/models/news.h"

#include <QTest>

using namespace quorvane;

namespace {

ArticleText textTitled(const QString &title, QStringList paragraphs = {}) {
    return ArticleText({.title = title, .summary = title + QStringLiteral(" summary"), .paragraphs = std::move(paragraphs)});
}

NewsArticle storyWith(const QStringList &codes) {
    ArticleTexts texts;
    for (const QString &code : codes) {
        texts.insert(code, textTitled(code));
    }
    return NewsArticle({.id = QStringLiteral("s"), .texts = texts});
}

NewsArticle storyWithViews(qint64 views) { return NewsArticle({.id = QStringLiteral("s"), .views = views}); }

} // namespace

class NewsTest : public QObject {
    Q_OBJECT

private slots:
    void textForFallsBack_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("available");
        QTest::newRow("own language first") << QStringList{"zh-CN", "en", "de"} << int(AppLanguage::German) << "de" << true;
        QTest::newRow("then English") << QStringList{"zh-CN", "en"} << int(AppLanguage::Japanese) << "en" << false;
        QTest::newRow("then Chinese") << QStringList{"ru", "zh-CN"} << int(AppLanguage::Japanese) << "zh-CN" << false;
        QTest::newRow("then the first inserted") << QStringList{"fr", "de"} << int(AppLanguage::English) << "fr" << false;
        QTest::newRow("insertion order, not sorted") << QStringList{"ko", "de", "ar"} << int(AppLanguage::Hindi) << "ko" << false;
        QTest::newRow("Chinese reader of an English story") << QStringList{"en"} << int(AppLanguage::Chinese) << "en" << false;
    }

    void textForFallsBack() {
        QFETCH(QStringList, codes);
        QFETCH(int, language);
        QFETCH(QString, expected);
        QFETCH(bool, available);
        const NewsArticle story = storyWith(codes);
        QCOMPARE(story.textFor(AppLanguage::Value(language)).title(), expected);
        QCOMPARE(story.availableIn(AppLanguage::Value(language)), available);
    }

    void storyWithoutTextsGivesAnEmptyText() {
        const NewsArticle story({.id = QStringLiteral("bare")});
        QVERIFY(story.textFor(AppLanguage::English).title().isEmpty());
        QCOMPARE(story.readMinutes(AppLanguage::English), 2);
        QVERIFY(!story.availableIn(AppLanguage::Chinese));
    }

    void repeatedCodeKeepsItsPlace() {
        ArticleTexts texts{{"de", textTitled("old")}, {"fr", textTitled("fr")}};
        texts.insert("de", textTitled("new"));
        QCOMPARE(texts.codes(), (QStringList{"de", "fr"}));
        QCOMPARE(texts.find(u"de")->title(), QStringLiteral("new"));
        QVERIFY(!texts.contains(u"DE"));
    }

    void formattedViews_data() {
        QTest::addColumn<qint64>("views");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("other");
        QTest::newRow("zero") << qint64(0) << "0" << "0";
        QTest::newRow("9999 stays plain") << qint64(9999) << "9999" << "9999";
        QTest::newRow("10000 switches") << qint64(10000) << QStringLiteral("1.0万") << "10.0k";
        QTest::newRow("one decimal") << qint64(12345) << QStringLiteral("1.2万") << "12.3k";
        QTest::newRow("rounds up") << qint64(15400) << QStringLiteral("1.5万") << "15.4k";
        QTest::newRow("millions") << qint64(2'468'000) << QStringLiteral("246.8万") << "2468.0k";
    }

    void formattedViews() {
        QFETCH(qint64, views);
        QFETCH(QString, chinese);
        QFETCH(QString, other);
        const NewsArticle story = storyWithViews(views);
        QCOMPARE(story.formattedViews(AppLanguage::Chinese), chinese);
        QCOMPARE(story.formattedViews(AppLanguage::English), other);
        QCOMPARE(story.formattedViews(AppLanguage::Arabic), other);
    }

    void readMinutes_data() {
        QTest::addColumn<QList<int>>("paragraphLengths");
        QTest::addColumn<int>("minutes");
        QTest::newRow("empty body: lower clamp") << QList<int>{} << 2;
        QTest::newRow("419 characters") << QList<int>{200, 219} << 2;
        QTest::newRow("840 is exactly two") << QList<int>{840} << 2;
        QTest::newRow("841 rounds up") << QList<int>{841} << 3;
        QTest::newRow("1000 characters") << QList<int>{500, 250, 250} << 3;
        QTest::newRow("18900 is exactly 45") << QList<int>{18900} << 45;
        QTest::newRow("30000: upper clamp") << QList<int>{10000, 10000, 10000} << 45;
    }

    void readMinutes() {
        QFETCH(QList<int>, paragraphLengths);
        QFETCH(int, minutes);
        QStringList paragraphs;
        for (int length : paragraphLengths) {
            paragraphs << QString(length, u'x');
        }
        // Title and summary are long but do not count.
        const ArticleText english({.title = QString(5000, u't'), .summary = QString(5000, u's'), .paragraphs = paragraphs});
        const NewsArticle story({.id = QStringLiteral("s"), .texts = {{"en", english}}});
        QCOMPARE(story.readMinutes(AppLanguage::English), minutes);
        QCOMPARE(story.readMinutes(AppLanguage::Korean), minutes); // through the English fallback
    }

    void wordCountCountsUtf16Units() {
        const ArticleText text({.paragraphs = {QStringLiteral("中文"), QStringLiteral("😀"), QStringLiteral("ab")}});
        QCOMPARE(text.wordCount(), 6);
    }

    void fromName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected");
        QTest::newRow("tech") << "tech" << int(NewsCategory::Tech);
        QTest::newRow("case matters") << "Tech" << int(NewsCategory::Top);
        QTest::newRow("last member") << "video" << int(NewsCategory::Video);
        QTest::newRow("empty") << "" << int(NewsCategory::Top);
        QTest::newRow("unknown") << "weather" << int(NewsCategory::Top);
        QTest::newRow("blank around") << " world" << int(NewsCategory::Top);
    }

    void fromName() {
        QFETCH(QString, name);
        QFETCH(int, expected);
        QCOMPARE(NewsCategory::fromName(name).index(), expected);
    }

    void categoriesInOrderWithTheirFields() {
        const auto &all = NewsCategory::values();
        QCOMPARE(all.size(), 13);
        QStringList names;
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(all[i].index(), i);
            QCOMPARE(NewsCategory::fromName(all[i].name()), all[i]);
            names << all[i].name();
        }
        QCOMPARE(names, (QStringList{"top", "world", "china", "business", "tech", "culture", "sports", "travel",
                                     "life", "health", "education", "opinion", "video"}));
        QCOMPARE(NewsCategory(NewsCategory::Education).labelKey(), QStringLiteral("catEducation"));
        QCOMPARE(NewsCategory(NewsCategory::Video).icon(), QStringLiteral("play_circle_fill"));
        QCOMPARE(NewsCategory(NewsCategory::Life).icon(), QStringLiteral("local_cafe"));
    }

    void imagePathAndSharedCopies() {
        const NewsArticle story({.id = QStringLiteral("a"), .imageAsset = QStringLiteral("city.jpg"),
                                 .texts = {{"en", textTitled("t", {"p1", "p2"})}}});
        QCOMPARE(story.imagePath(), QStringLiteral("assets/images/city.jpg"));
        const NewsArticle copy = story;
        QCOMPARE(&copy.texts(), &story.texts());
        QVERIFY(copy.textFor(AppLanguage::English).paragraphs().isSharedWith(story.textFor(AppLanguage::English).paragraphs()));
    }

    void newerComparesMicroseconds() {
        const QDateTime at(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
        const NewsArticle earlier({.id = QStringLiteral("a"), .publishedAt = at, .publishedAtMicrosecond = 100});
        const NewsArticle later({.id = QStringLiteral("b"), .publishedAt = at, .publishedAtMicrosecond = 200});
        QVERIFY(later.isNewerThan(earlier));
        QVERIFY(!earlier.isNewerThan(later));
        QVERIFY(!earlier.isNewerThan(earlier));
        // Times far outside any feed's range still order without overflowing; an invalid time is oldest.
        const NewsArticle farFuture({.id = QStringLiteral("c"), .publishedAt = QDateTime(QDate(400000, 1, 1), QTime(0, 0), Qt::UTC)});
        const NewsArticle invalid({.id = QStringLiteral("d")});
        QVERIFY(farFuture.isNewerThan(later));
        QVERIFY(later.isNewerThan(invalid));
    }
};

QTEST_GUILESS_MAIN(NewsTest)
#include "news_test.moc"
