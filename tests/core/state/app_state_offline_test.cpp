#include "app_state_fixture.h"

#include "core/data/local_store.h"
#include "core/data/preferences_file.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace quorvane;
using namespace quorvane::testing;

namespace {

const QString kKey = QStringLiteral("offline.articles.zh-CN");

OfflineArticle copyOf(const QString &id, const QString &language, int day) {
    return OfflineArticle({.id = id,
                           .language = language,
                           .title = "Title " + id,
                           .publishedAt = {QDateTime(QDate(2026, 3, day), QTime(8, 0), Qt::UTC), 0},
                           .savedAt = {QDateTime(QDate(2026, 3, 10), QTime(8, 0), Qt::UTC), 0}});
}

QStringList ids(const QList<OfflineArticle> &copies) {
    QStringList result;
    for (const OfflineArticle &copy : copies) {
        result << copy.id() + "/" + copy.language();
    }
    return result;
}

// A state over the demo stories whose preferences already hold `values`.
std::unique_ptr<AppStateFixture> stateWith(const QJsonObject &values) {
    auto f = std::make_unique<AppStateFixture>();
    QFile file(QDir(f->fakes.folders->appData()).filePath(LocalStore::fileName));
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot seed the preferences");
    }
    file.write(QJsonDocument(values).toJson());
    file.close();
    f->failFeed();
    f->load();
    f->settle();
    return f;
}

QJsonObject storedCopies(const QString &language, const QList<OfflineArticle> &copies) {
    return QJsonObject{{"settings.language", language}, {kKey, OfflineStore().encode(copies)}};
}

// Makes every later write of the state's preferences fail: a folder stands where the file should be.
void breakPreferences(AppState &state) {
    const QString path = state.store().preferences()->path();
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
}

} // namespace

class AppStateOfflineTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheStoredCopiesAndMarksThoseOfTheLanguage() {
        auto f = stateWith(storedCopies("en", {copyOf("guilin", "en", 2), copyOf("ai-future", "en", 1)}));
        QTRY_COMPARE(f->state->offlineArticles().size(), 2);
        QVERIFY(f->state->isOffline("guilin"));
        QVERIFY(!f->state->isOffline("climate-summit"));
        f->state->setLanguage(AppLanguage::fromCode(QStringView(u"zh-CN")));
        f->settle();
        QVERIFY(!f->state->isOffline("guilin")); // a copy in English does not count for Chinese
    }

    void openingAStoryKeepsACopyInTheCurrentLanguage() {
        auto f = stateWith({{"settings.language", "en"}});
        const NewsArticle story = *f->state->repository().byId(u"global-governance");
        f->fakes.clock->set(QDateTime(QDate(2026, 3, 1), QTime(17, 5, 3, 250), Qt::OffsetFromUTC, 8 * 3600));
        QSignalSpy changes(f->state.get(), &AppState::changed);
        runTask(f->state->cacheCurrentArticle(story));

        QCOMPARE(changes.count(), 1);
        QVERIFY(f->state->isOffline("global-governance"));
        const OfflineArticle copy = f->state->offlineArticles().first();
        const ArticleText &text = story.textFor(AppLanguage::fromCode(QStringView(u"en")));
        QCOMPARE(copy.language(), QStringLiteral("en"));
        QCOMPARE(copy.title(), text.title());
        QCOMPARE(copy.paragraphs(), text.paragraphs());
        QCOMPARE(copy.image(), story.imagePath());
        QCOMPARE(copy.publishedAt(), story.publishedAt());
        QCOMPARE(copy.savedAt(), QDateTime(QDate(2026, 3, 1), QTime(9, 5, 3, 250), Qt::UTC));
        QCOMPARE(copy.savedAt().timeSpec(), Qt::UTC);
        QVERIFY(f->state->store().preferences()->text(kKey)->contains("\"savedAt\":\"2026-03-01T09:05:03.250Z\""));
    }

    // Removing one English copy keeps the other English copies (a merge in Chinese would drop them all).
    void removingOneCopyKeepsTheOthersOfItsLanguage() {
        auto f = stateWith(storedCopies("en", {copyOf("a", "en", 3), copyOf("b", "en", 2), copyOf("c", "en", 1)}));
        QTRY_COMPARE(f->state->offlineArticles().size(), 3);
        QSignalSpy changes(f->state.get(), &AppState::changed);
        runTask(f->state->removeOfflineArticle("b"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(ids(f->state->offlineArticles()), (QStringList{"a/en", "c/en"}));
        QCOMPARE(ids(runTask(OfflineCache(f->state->store().preferences()).load())), (QStringList{"a/en", "c/en"}));
    }

    // After a change of language the list still holds the previous language's copies; removing one by
    // its own language removes it.
    void removingACopyOfAnotherLanguageRemovesIt() {
        auto f = stateWith(storedCopies("zh-CN", {copyOf("a", "zh-CN", 3), copyOf("b", "zh-CN", 2)}));
        f->state->setLanguage(AppLanguage::fromCode(QStringView(u"en")));
        f->settle();
        QTRY_COMPARE(f->state->offlineArticles().size(), 2);
        runTask(f->state->removeOfflineArticle("a", QStringLiteral("zh-CN")));
        QCOMPARE(ids(f->state->offlineArticles()), QStringList{"b/zh-CN"});
    }

    void clearingEmptiesTheListAndTheStore() {
        auto f = stateWith(storedCopies("en", {copyOf("a", "en", 3)}));
        QTRY_COMPARE(f->state->offlineArticles().size(), 1);
        runTask(f->state->clearOfflineArticles());
        QVERIFY(f->state->offlineArticles().isEmpty());
        QVERIFY(!f->state->store().preferences()->contains(kKey));
    }

    void aFailedWriteLeavesTheListAndTellsNoOne() {
        auto f = stateWith(storedCopies("en", {copyOf("a", "en", 3), copyOf("b", "en", 2)}));
        QTRY_COMPARE(f->state->offlineArticles().size(), 2);
        breakPreferences(*f->state);
        QSignalSpy changes(f->state.get(), &AppState::changed);
        QVERIFY_THROWS_EXCEPTION(OfflineCacheException, runTask(f->state->removeOfflineArticle("a")));
        QVERIFY_THROWS_EXCEPTION(OfflineCacheException, runTask(f->state->clearOfflineArticles()));
        QVERIFY_THROWS_EXCEPTION(OfflineCacheException,
                                 runTask(f->state->cacheCurrentArticle(*f->state->repository().byId(u"guilin"))));
        QCOMPARE(ids(f->state->offlineArticles()), (QStringList{"a/en", "b/en"}));
        QCOMPARE(changes.count(), 0);
    }
};

QTEST_GUILESS_MAIN(AppStateOfflineTest)
#include "app_state_offline_test.moc"
