#include "core/data/demo_story_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace quorvane;

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30));

QJsonObject text(const QString &language) {
    return {{"language", language}, {"title", language + " title"}, {"summary", "One sentence."},
            {"paragraphs", QJsonArray{"First.", "Second."}}, {"tags", QJsonArray{"One", "Two"}}};
}

QJsonObject validStory() {
    return {{"id", "rail-network"}, {"category", "china"}, {"imageAsset", "train.jpg"},
            {"source", "中国铁路 / China Railway"}, {"sourceUrl", "https://www.chinanews.com.cn/"},
            {"views", 8300}, {"ageSeconds", 36000}, {"featured", false}, {"breaking", true},
            {"audioAvailable", false}, {"texts", QJsonArray{text("ko"), text("zh-CN"), text("en")}}};
}

QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(); }

using Change = std::function<void(QJsonObject &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class DemoStoryReaderTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryField() {
        const NewsArticle story = readDemoStory(json(validStory()), kNow);
        QCOMPARE(story.id(), QStringLiteral("rail-network"));
        QCOMPARE(story.category(), NewsCategory(NewsCategory::China));
        QCOMPARE(story.imageAsset(), QStringLiteral("train.jpg"));
        QVERIFY(story.imageUrl().isEmpty());
        QCOMPARE(story.source(), QStringLiteral("中国铁路 / China Railway"));
        QCOMPARE(story.sourceUrl(), QStringLiteral("https://www.chinanews.com.cn/"));
        QCOMPARE(story.views(), 8300);
        QCOMPARE(story.publishedAt(), kNow.addSecs(-36000));
        QCOMPARE(story.featured(), false);
        QCOMPARE(story.breaking(), true);
        QCOMPARE(story.audioAvailable(), false);
        QCOMPARE(story.texts().codes(), (QStringList{"ko", "zh-CN", "en"})); // the file's order
        const ArticleText &korean = story.textFor(AppLanguage::Korean);
        QCOMPARE(korean.title(), QStringLiteral("ko title"));
        QVERIFY(!korean.subtitle());
        QCOMPARE(korean.paragraphs(), (QStringList{"First.", "Second."}));
        QCOMPARE(korean.tags(), (QStringList{"One", "Two"}));
    }

    void malformedStoriesThrow_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("missing key") << Change([](QJsonObject &s) { s.remove("breaking"); });
        QTest::newRow("unknown key") << Change([](QJsonObject &s) { s.insert("imageAssets", "x.jpg"); });
        QTest::newRow("category spelled in capitals") << Change([](QJsonObject &s) { s["category"] = "China"; });
        QTest::newRow("views as text") << Change([](QJsonObject &s) { s["views"] = "8300"; });
        QTest::newRow("negative age") << Change([](QJsonObject &s) { s["ageSeconds"] = -5; });
        QTest::newRow("fractional views") << Change([](QJsonObject &s) { s["views"] = 1.5; });
        QTest::newRow("flag as text") << Change([](QJsonObject &s) { s["featured"] = "yes"; });
        QTest::newRow("empty id") << Change([](QJsonObject &s) { s["id"] = ""; });
        QTest::newRow("no texts") << Change([](QJsonObject &s) { s["texts"] = QJsonArray(); });
        QTest::newRow("unknown language") << Change([](QJsonObject &s) { s["texts"] = QJsonArray{text("zh")}; });
        QTest::newRow("repeated language") << Change([](QJsonObject &s) { s["texts"] = QJsonArray{text("en"), text("en")}; });
        QTest::newRow("subtitle") << Change([](QJsonObject &s) {
            QJsonObject english = text("en");
            english["subtitle"] = "More";
            s["texts"] = QJsonArray{english};
        });
        QTest::newRow("paragraph not a text") << Change([](QJsonObject &s) {
            QJsonObject english = text("en");
            english["paragraphs"] = QJsonArray{"One", 2};
            s["texts"] = QJsonArray{english};
        });
    }

    void malformedStoriesThrow() {
        QFETCH(Change, change);
        QJsonObject story = validStory();
        change(story);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readDemoStory(json(story), kNow));
    }

    void notAnObjectThrows() {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readDemoStory("{\"id\": ", kNow));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, readDemoStory("[]", kNow));
    }
};

QTEST_GUILESS_MAIN(DemoStoryReaderTest)
#include "demo_story_reader_test.moc"
