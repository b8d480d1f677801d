#include "core/data/preferences_file.h"
#include "core/services/offline_cache.h"

#include "run_task.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvane;
using testing::runTask;

namespace {

IsoDateTime utc(const char *text) { return *IsoDateTime::parse(QString::fromLatin1(text)); }

OfflineArticle copyOf(const QString &id, const QString &language, const char *publishedAt,
                      const char *savedAt = "2026-03-01T09:00:00.000Z", const QString &title = {}) {
    return OfflineArticle({.id = id,
                           .language = language,
                           .title = title.isEmpty() ? "Title " + id : title,
                           .summary = "Summary " + id,
                           .paragraphs = {"First " + id, "Second " + id},
                           .image = "assets/images/" + id + ".jpg",
                           .publishedAt = utc(publishedAt),
                           .savedAt = utc(savedAt)});
}

QStringList ids(const QList<OfflineArticle> &copies) {
    QStringList result;
    for (const OfflineArticle &copy : copies) {
        result << copy.id();
    }
    return result;
}

// A record of one copy object: a complete one with `changes` laid over it and the `missing` keys removed.
QString recordWith(const QJsonObject &changes, const QStringList &missing = {}) {
    QJsonObject copy{{"id", "a"}, {"language", "en"}, {"title", "T"}, {"summary", "S"}, {"paragraphs", QJsonArray{"p"}},
                     {"image", "i"}, {"publishedAt", "2026-03-01T08:00:00.000Z"}, {"savedAt", "2026-03-01T09:00:00.000Z"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        copy.insert(it.key(), it.value());
    }
    for (const QString &key : missing) {
        copy.remove(key);
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"version", 1}, {"articles", QJsonArray{copy}}}).toJson(QJsonDocument::Compact));
}

} // namespace

class OfflineStoreTest : public QObject {
    Q_OBJECT

private slots:
    void encodesTheRecordByteForByteAndReadsItBack() {
        const OfflineStore store;
        const QList<OfflineArticle> copies{
            copyOf("b", "zh-CN", "2026-03-01T08:00:00.000Z", "2026-03-01T09:05:03.250Z", QStringLiteral("全球治理")),
            copyOf("a", "zh-CN", "2026-02-28T10:00:00.000123Z", "2026-03-01T09:00:00.000Z")};
        const QString expected = QStringLiteral(
            "{\"version\":1,\"articles\":["
            "{\"id\":\"b\",\"language\":\"zh-CN\",\"title\":\"全球治理\",\"summary\":\"Summary b\","
            "\"paragraphs\":[\"First b\",\"Second b\"],\"image\":\"assets/images/b.jpg\","
            "\"publishedAt\":\"2026-03-01T08:00:00.000Z\",\"savedAt\":\"2026-03-01T09:05:03.250Z\"},"
            "{\"id\":\"a\",\"language\":\"zh-CN\",\"title\":\"Title a\",\"summary\":\"Summary a\","
            "\"paragraphs\":[\"First a\",\"Second a\"],\"image\":\"assets/images/a.jpg\","
            "\"publishedAt\":\"2026-02-28T10:00:00.000123Z\",\"savedAt\":\"2026-03-01T09:00:00.000Z\"}]}");
        QCOMPARE(store.encode(copies), expected);
        QCOMPARE(store.decode(expected), copies);
        QCOMPARE(store.encode({}), QStringLiteral("{\"version\":1,\"articles\":[]}"));
    }

    void decodeGivesNothingForABadRecord_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("no text") << std::optional<QString>();
        QTest::newRow("blank") << std::optional<QString>(" \n ");
        QTest::newRow("not JSON") << std::optional<QString>("{\"articles\":[");
        QTest::newRow("empty object") << std::optional<QString>("{}");
        QTest::newRow("a list") << std::optional<QString>("[" + recordWith({}) + "]");
        QTest::newRow("a number") << std::optional<QString>("1");
        QTest::newRow("articles an object") << std::optional<QString>("{\"version\":1,\"articles\":{}}");
        QTest::newRow("articles null") << std::optional<QString>("{\"version\":1,\"articles\":null}");
        QTest::newRow("paragraphs a text") << std::optional<QString>(recordWith({{"paragraphs", "p"}}));
    }
    void decodeGivesNothingForABadRecord() {
        QFETCH(std::optional<QString>, text);
        QVERIFY(OfflineStore().decode(text).isEmpty());
    }

    // One bad copy spoils the whole record, not just itself.
    void aBadCopyEmptiesTheWholeRecord() {
        const QString good = recordWith({});
        QCOMPARE(OfflineStore().decode(good).size(), 1);
        QString mixed = good;
        mixed.replace("}]", "},{\"id\":\"b\",\"language\":\"en\",\"title\":\"B\",\"paragraphs\":{}}]");
        QVERIFY(OfflineStore().decode(mixed).isEmpty());
    }

    void readsCopiesWithTheirDefaults() {
        const OfflineStore store;
        // Missing optional members, a number id, an offset time, and unreadable times.
        const auto read = store.decode(recordWith({{"id", 7}, {"paragraphs", QJsonValue::Null},
                                                   {"publishedAt", "2026-03-01T17:05:03.250+08:00"},
                                                   {"savedAt", "yesterday"}},
                                                  {"summary", "image"}));
        QCOMPARE(read.size(), 1);
        const OfflineArticle &copy = read.first();
        QCOMPARE(copy.id(), QStringLiteral("7"));
        QCOMPARE(copy.summary(), QString());
        QCOMPARE(copy.paragraphs(), QStringList());
        QCOMPARE(copy.image(), QString());
        QCOMPARE(copy.publishedAt(), QDateTime(QDate(2026, 3, 1), QTime(9, 5, 3, 250), Qt::UTC));
        QCOMPARE(copy.publishedAt().timeSpec(), Qt::UTC);
        QCOMPARE(copy.savedAtKey(), 0);
        QCOMPARE(copy.savedAt().timeSpec(), Qt::LocalTime);

        const auto missingDate = store.decode(recordWith({}, {"savedAt"}));
        QCOMPARE(missingDate.first().savedAtKey(), 0);

        // Elements that are not objects and copies without id, language or title are skipped alone.
        QString record = recordWith({});
        record.replace("[{", "[5,null,{\"id\":\"x\",\"language\":\"en\",\"title\":\"\"},{\"language\":\"en\",\"title\":\"N\"},{");
        QCOMPARE(ids(store.decode(record)), QStringList{"a"});
    }

    void mergeKeepsOneLanguageOneCopyPerStoryNewestFirst() {
        const OfflineStore store;

        // 21 copies: the 20 latest publications, newest first.
        QList<OfflineArticle> many;
        for (int day = 1; day <= 21; ++day) {
            many << copyOf(QString::number(day), "en", qPrintable(QString::asprintf("2026-01-%02dT08:00:00.000Z", day)));
        }
        const auto kept = store.merge(many, {}, "en");
        QCOMPARE(kept.size(), 20);
        QCOMPARE(kept.first().id(), QStringLiteral("21"));
        QCOMPARE(kept.last().id(), QStringLiteral("2"));

        // Two languages merged with "en": only the English copies.
        const QList<OfflineArticle> mixed{copyOf("a", "zh-CN", "2026-03-01T08:00:00.000Z"),
                                          copyOf("b", "en", "2026-03-01T07:00:00.000Z"),
                                          copyOf("a", "en", "2026-03-01T06:00:00.000Z")};
        const auto english = store.merge(mixed, {}, "en");
        QCOMPARE(ids(english), (QStringList{"b", "a"}));
        QCOMPARE(english.last().language(), QStringLiteral("en"));

        // Equal savedAt: the stored copy stays.
        const auto stored = copyOf("a", "en", "2026-03-01T08:00:00.000Z", "2026-03-02T10:00:00.000Z", "Stored");
        const auto same = copyOf("a", "en", "2026-03-01T08:00:00.000Z", "2026-03-02T10:00:00.000Z", "Again");
        QCOMPARE(store.merge({stored}, {same}, "en").first().title(), QStringLiteral("Stored"));
        // An older one does not replace it either; a strictly later one does, even by a microsecond.
        const auto older = copyOf("a", "en", "2026-03-01T08:00:00.000Z", "2026-03-02T09:00:00.000Z", "Older");
        QCOMPARE(store.merge({stored}, {older}, "en").first().title(), QStringLiteral("Stored"));
        const auto later = copyOf("a", "en", "2026-03-01T08:00:00.000Z", "2026-03-02T10:00:00.000001Z", "Later");
        QCOMPARE(store.merge({stored}, {later}, "en").first().title(), QStringLiteral("Later"));

        // A copy read without savedAt (the epoch) gives way to a fresh one.
        const auto epoch = store.decode(recordWith({}, {"savedAt"}));
        const auto fresh = copyOf("a", "en", "2026-03-01T08:00:00.000Z", "2026-03-01T09:00:00.000Z", "Fresh");
        QCOMPARE(store.merge(epoch, {fresh}, "en").first().title(), QStringLiteral("Fresh"));

        // A replacing copy keeps the first one's place among equal publication times.
        const auto x = copyOf("x", "en", "2026-03-01T08:00:00.000Z");
        const auto y = copyOf("y", "en", "2026-03-01T08:00:00.000Z");
        const auto newerX = copyOf("x", "en", "2026-03-01T08:00:00.000Z", "2026-03-05T08:00:00.000Z");
        QCOMPARE(ids(store.merge({x, y}, {newerX}, "en")), (QStringList{"x", "y"}));
    }

    void containsAndRemoveMatchIdAndLanguageTogether() {
        const QList<OfflineArticle> copies{copyOf("a", "en", "2026-03-01T08:00:00.000Z"),
                                           copyOf("a", "zh-CN", "2026-03-01T07:00:00.000Z"),
                                           copyOf("b", "en", "2026-03-01T06:00:00.000Z")};
        QVERIFY(OfflineStore::contains(copies, "a", "zh-CN"));
        QVERIFY(!OfflineStore::contains(copies, "b", "zh-CN"));
        const auto rest = OfflineStore::remove(copies, "a", "en");
        QCOMPARE(rest.size(), 2);
        QCOMPARE(rest.at(0).language(), QStringLiteral("zh-CN"));
        QCOMPARE(rest.at(1).id(), QStringLiteral("b"));
    }

    void theCacheKeepsItsRecordInThePreferencesFile() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("preferences.json");
        auto preferences = runTask(PreferencesFile::open(path));
        OfflineCache cache(preferences);
        QCOMPARE(cache.key(), QStringLiteral("offline.articles.zh-CN"));

        // Two puts started together both stay: each reads and writes the record without a pause.
        auto first = cache.put(copyOf("a", "zh-CN", "2026-03-01T06:00:00.000Z"));
        auto second = cache.put(copyOf("b", "zh-CN", "2026-03-01T08:00:00.000Z"));
        runTask(std::move(first));
        QCOMPARE(ids(runTask(std::move(second))), (QStringList{"b", "a"}));

        // Read again from the disk by a fresh file object, through the key the record format names.
        auto reopened = runTask(PreferencesFile::open(path));
        const QList<OfflineArticle> loaded = runTask(OfflineCache(reopened).load());
        QCOMPARE(ids(loaded), (QStringList{"b", "a"}));
        QCOMPARE(*reopened->text(u"offline.articles.zh-CN"), OfflineStore().encode(loaded));

        // A copy in another language replaces the list with the copies of that language.
        const auto english = runTask(cache.put(copyOf("c", "en", "2026-03-01T07:00:00.000Z")));
        QCOMPARE(ids(english), QStringList{"c"});

        // Saving keeps the copies of the language it is given.
        const auto saved = runTask(cache.save({copyOf("d", "en", "2026-03-01T05:00:00.000Z"), english.first()}, "en"));
        QCOMPARE(ids(saved), (QStringList{"c", "d"}));
        QCOMPARE(ids(runTask(cache.load())), (QStringList{"c", "d"}));

        runTask(cache.clear());
        QVERIFY(!preferences->contains(u"offline.articles.zh-CN"));
        QVERIFY(runTask(cache.load()).isEmpty());
    }

    void aFailedWriteReachesTheCaller() {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("preferences.json");
        OfflineCache cache(runTask(PreferencesFile::open(path)));
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be: nothing can be written
        QVERIFY_THROWS_EXCEPTION(OfflineCacheException, runTask(cache.put(copyOf("a", "zh-CN", "2026-03-01T06:00:00.000Z"))));
        QVERIFY_THROWS_EXCEPTION(OfflineCacheException, runTask(cache.save({}, "zh-CN")));
        QVERIFY_THROWS_EXCEPTION(OfflineCacheException, runTask(cache.clear()));
    }
};

QTEST_GUILESS_MAIN(OfflineStoreTest)
#include "offline_store_test.moc"
