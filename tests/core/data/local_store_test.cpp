#include "core/data/local_store.h"

#include "fake_platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <optional>

using namespace quorvane;
using testing::FakeClock;
using testing::FakeFolders;

namespace {

// Runs a task to its end (QCoro::waitFor needs a default-constructible result; LocalStore is not).
template <typename T>
T await(QCoro::Task<T> task) {
    std::optional<T> result;
    QCoro::waitFor([](QCoro::Task<T> work, std::optional<T> *out) -> QCoro::Task<> {
        out->emplace(co_await std::move(work));
    }(std::move(task), &result));
    return std::move(*result);
}

QString preferencesPath(const FakeFolders &folders) { return QDir(folders.appData()).filePath(LocalStore::fileName); }

void writeRaw(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readRaw(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A store over a preferences file holding `values`.
LocalStore storeWith(const FakeFolders &folders, const QJsonObject &values, std::shared_ptr<FakeClock> clock = {}) {
    writeRaw(preferencesPath(folders), QJsonDocument(values).toJson());
    return await(LocalStore::open(folders, std::move(clock)));
}

QString text(const QJsonValue &value) {
    return value.isObject() ? QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact))
                            : value.toString();
}

} // namespace

class LocalStoreTest : public QObject {
    Q_OBJECT

private slots:
    void missingFileGivesEveryDefault() {
        FakeFolders folders;
        const LocalStore store = await(LocalStore::open(folders));
        QCOMPARE(store.readLanguage(), AppLanguage(AppLanguage::Chinese));
        QCOMPARE(store.readTheme(), ThemeMode::System);
        QCOMPARE(store.readTextScale(), 1.0);
        QCOMPARE(store.readOnboarded(), false);
        QCOMPARE(store.readNotifications(), true);
        QCOMPARE(store.readOffline(), false);
        QCOMPARE(store.readRate(), 1.0);
        QVERIFY(store.readVoiceSelections().isEmpty());
        QVERIFY(store.readDialectSelections().isEmpty());
        QVERIFY(store.readBookmarks().isEmpty());
        QVERIFY(store.readHistory().isEmpty());
        QVERIFY(store.readSearches().isEmpty());
        QVERIFY(!store.readAuthToken());
        QVERIFY(!QFile::exists(preferencesPath(folders))); // reading creates nothing
    }

    // Stored values of the wrong shape read as the defaults; the JSON-carrying keys tolerate bad content.
    void badValuesReadAsDefaults_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("language without region") << "settings.language" << QJsonValue("zh") << "en";
        QTest::newRow("language known") << "settings.language" << QJsonValue("ar") << "ar";
        QTest::newRow("language not a text") << "settings.language" << QJsonValue(7) << "zh-CN";
        QTest::newRow("theme with a capital") << "settings.theme" << QJsonValue("Dark") << "system";
        QTest::newRow("theme dark") << "settings.theme" << QJsonValue("dark") << "dark";
        QTest::newRow("theme not a text") << "settings.theme" << QJsonValue(true) << "system";
        QTest::newRow("text scale as text") << "settings.textScale" << QJsonValue("1.5") << "1";
        QTest::newRow("text scale") << "settings.textScale" << QJsonValue(1.25) << "1.25";
        QTest::newRow("onboarded as text") << "settings.onboarded" << QJsonValue("true") << "false";
        QTest::newRow("notifications as number") << "settings.notifications" << QJsonValue(0) << "true";
        QTest::newRow("notifications off") << "settings.notifications" << QJsonValue(false) << "false";
        QTest::newRow("rate as list") << "settings.rate" << QJsonValue(QJsonArray{1.5}) << "1";
        QTest::newRow("selections: JSON array") << "settings.ttsVoiceSelections" << QJsonValue("[\"en\"]") << "{}";
        QTest::newRow("selections: not JSON") << "settings.ttsVoiceSelections" << QJsonValue("en=ava") << "{}";
        QTest::newRow("selections: empty text") << "settings.ttsVoiceSelections" << QJsonValue("") << "{}";
        QTest::newRow("selections: not a text") << "settings.ttsVoiceSelections" << QJsonValue(QJsonObject{{"en", "ava"}}) << "{}";
        QTest::newRow("selections: members as text")
            << "settings.ttsVoiceSelections" << QJsonValue(R"({"en":5,"fr":2.5,"de":null,"ja":true,"ko":"v1"})")
            << R"({"de":"null","en":"5","fr":"2.5","ja":"true","ko":"v1"})";
        QTest::newRow("selections: whole numbers keep every digit")
            << "settings.ttsVoiceSelections" << QJsonValue(R"({"en":1234567890123456789,"fr":1e15,"de":-9007199254740993})")
            << R"({"de":"-9007199254740993","en":"1234567890123456789","fr":"1000000000000000"})";
        QTest::newRow("bookmarks: repeated id once, first place") << "library.bookmarks" << QJsonValue(QJsonArray{"b", "a", "b", "c", "a"}) << "b,a,c";
        QTest::newRow("bookmarks: non-text items skipped") << "library.bookmarks" << QJsonValue(QJsonArray{"a", 3, QJsonValue::Null, "b"}) << "a,b";
        QTest::newRow("bookmarks: not a list") << "library.bookmarks" << QJsonValue("a") << "";
        QTest::newRow("token") << "account.token" << QJsonValue("secret") << "secret";
        QTest::newRow("token not a text") << "account.token" << QJsonValue(12) << "<none>";
    }

    void badValuesReadAsDefaults() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QString, expected);
        FakeFolders folders;
        const LocalStore store = storeWith(folders, {{key, stored}});
        const auto mapText = [](const QMap<QString, QString> &map) {
            QJsonObject object;
            for (auto it = map.begin(); it != map.end(); ++it) {
                object.insert(it.key(), it.value());
            }
            return text(object);
        };
        QString actual;
        if (key == "settings.language") {
            actual = store.readLanguage().code();
        } else if (key == "settings.theme") {
            actual = themeModeName(store.readTheme());
        } else if (key == "settings.textScale") {
            actual = QString::number(store.readTextScale());
        } else if (key == "settings.onboarded") {
            actual = store.readOnboarded() ? "true" : "false";
        } else if (key == "settings.notifications") {
            actual = store.readNotifications() ? "true" : "false";
        } else if (key == "settings.rate") {
            actual = QString::number(store.readRate());
        } else if (key == "settings.ttsVoiceSelections") {
            actual = mapText(store.readVoiceSelections());
        } else if (key == "library.bookmarks") {
            actual = store.readBookmarks().join(u',');
        } else if (key == "account.token") {
            actual = store.readAuthToken().value_or("<none>");
        }
        QCOMPARE(actual, expected);
    }

    void historySkipsBadItemsOneByOne() {
        FakeFolders folders;
        auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
        const LocalStore store = storeWith(folders,
                                           {{"library.history",
                                             QJsonArray{R"({"id":"first","readAt":"2026-03-01T08:00:00.000Z"})",
                                                        "not json",
                                                        R"({"id":42,"readAt":"2026-03-01T08:00:00.000Z"})",
                                                        R"(["array"])",
                                                        7,
                                                        R"({"id":"no-time"})",
                                                        R"({"id":"bad-time","readAt":"soon"})",
                                                        R"({"id":"numeric-time","readAt":5})",
                                                        R"({"id":"last","readAt":"2026-02-01T08:00:00.123456"})"}}},
                                           clock);
        const QList<HistoryEntry> history = store.readHistory();
        QStringList ids;
        for (const HistoryEntry &entry : history) {
            ids << entry.id();
        }
        QCOMPARE(ids, (QStringList{"first", "no-time", "bad-time", "last"}));
        QCOMPARE(history[0].readAt(), QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC));
        QCOMPARE(history[1].readAt(), clock->now());
        QCOMPARE(history[2].readAt(), clock->now());
        QCOMPARE(history[3].readAtMicrosecond(), 456);
        QCOMPARE(history[3].readAt().timeSpec(), Qt::LocalTime);
    }

    void valuesSurviveARoundTripThroughTheFile() {
        FakeFolders folders;
        const QList<HistoryEntry> history{
            HistoryEntry("a", QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0, 123), Qt::UTC), 456),
            HistoryEntry("b", QDateTime(QDate(2026, 3, 13), QTime(20, 15, 1, 2), Qt::LocalTime)),
        };
        {
            LocalStore store = await(LocalStore::open(folders));
            QVERIFY(await(store.writeLanguage(AppLanguage::Uyghur)));
            QVERIFY(await(store.writeTheme(ThemeMode::Dark)));
            QVERIFY(await(store.writeTextScale(1.15)));
            QVERIFY(await(store.writeOnboarded()));
            QVERIFY(await(store.writeNotifications(false)));
            QVERIFY(await(store.writeOffline(true)));
            QVERIFY(await(store.writeRate(0.75)));
            QVERIFY(await(store.writeVoiceSelections({{"en", "ava"}, {"zh-CN", "xiaoxiao"}})));
            QVERIFY(await(store.writeDialectSelections({{"zh-CN", "cantonese"}})));
            QVERIFY(await(store.writeBookmarks({"z", "a", "m"})));
            QVERIFY(await(store.writeHistory(history)));
            QVERIFY(await(store.writeSearches({"rail", "AI"})));
        }
        const LocalStore reopened = await(LocalStore::open(folders));
        QCOMPARE(reopened.readLanguage(), AppLanguage(AppLanguage::Uyghur));
        QCOMPARE(reopened.readTheme(), ThemeMode::Dark);
        QCOMPARE(reopened.readTextScale(), 1.15);
        QCOMPARE(reopened.readOnboarded(), true);
        QCOMPARE(reopened.readNotifications(), false);
        QCOMPARE(reopened.readOffline(), true);
        QCOMPARE(reopened.readRate(), 0.75);
        QCOMPARE(reopened.readVoiceSelections(), (QMap<QString, QString>{{"en", "ava"}, {"zh-CN", "xiaoxiao"}}));
        QCOMPARE(reopened.readDialectSelections(), (QMap<QString, QString>{{"zh-CN", "cantonese"}}));
        QCOMPARE(reopened.readBookmarks(), (QStringList{"z", "a", "m"}));
        QCOMPARE(reopened.readHistory(), history);
        QCOMPARE(reopened.readSearches(), (QStringList{"rail", "AI"}));

        // Removals are stored too.
        LocalStore store = reopened;
        QVERIFY(await(store.resetOnboarding()));
        QVERIFY(await(store.writeSearches({})));
        QCOMPARE(await(LocalStore::open(folders)).readOnboarded(), false);
        QVERIFY(await(LocalStore::open(folders)).readSearches().isEmpty());
    }

    void tokenIsRemovedAndOtherKeysAreKept() {
        FakeFolders folders;
        LocalStore store = storeWith(folders, {{"account.token", "secret"}, {"offline.articles.zh-CN", R"({"version":1})"}});
        QVERIFY(await(store.clearAuthToken()));
        const QJsonObject onDisk = QJsonDocument::fromJson(readRaw(preferencesPath(folders))).object();
        QVERIFY(!onDisk.contains("account.token"));
        QCOMPARE(onDisk.value("offline.articles.zh-CN").toString(), QStringLiteral(R"({"version":1})"));
        QVERIFY(!await(LocalStore::open(folders)).readAuthToken());
    }

    void copiesShareOneFile() {
        FakeFolders folders;
        LocalStore store = await(LocalStore::open(folders));
        const LocalStore copy = store;
        QVERIFY(await(store.writeBookmarks({"x"})));
        QCOMPARE(copy.readBookmarks(), QStringList{"x"});
    }

    void crashBeforeRenameLeavesTheOldValues() {
        FakeFolders folders;
        {
            LocalStore store = await(LocalStore::open(folders));
            QVERIFY(await(store.writeLanguage(AppLanguage::French)));
            QVERIFY(await(store.writeBookmarks({"kept"})));
        }
        // A write that died before its rename leaves a half-written temporary file beside the real one.
        writeRaw(preferencesPath(folders) + ".Xa3b9Q", "{\"settings.language\": \"de\", \"library.bookm");
        LocalStore store = await(LocalStore::open(folders));
        QCOMPARE(store.readLanguage(), AppLanguage(AppLanguage::French));
        QCOMPARE(store.readBookmarks(), QStringList{"kept"});
        QVERIFY(await(store.writeOffline(true)));
        const LocalStore reopened = await(LocalStore::open(folders));
        QCOMPARE(reopened.readLanguage(), AppLanguage(AppLanguage::French));
        QCOMPARE(reopened.readOffline(), true);
    }

    // The file may hold a session token: owner only, for a new file, an older readable one and the
    // folder the store creates.
    void fileAndFolderAreTheOwnersOnly() {
        FakeFolders folders;
        const QString folder = QDir(folders.root()).filePath("fresh/app");
        LocalStore store = await(LocalStore::open(folder));
        QVERIFY(await(store.writeLanguage(AppLanguage::French)));
        const QString path = QDir(folder).filePath(LocalStore::fileName);
        const auto owner = QFile::ReadOwner | QFile::WriteOwner;
        const auto everyone = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther |
                              QFile::ExeGroup | QFile::ExeOther;
        QCOMPARE(QFile::permissions(path) & (owner | everyone), owner);
        QCOMPARE(QFile::permissions(folder) & (owner | QFile::ExeOwner | everyone), owner | QFile::ExeOwner);

        QVERIFY(QFile::setPermissions(path, owner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(await(store.writeOffline(true)));
        QCOMPARE(QFile::permissions(path) & (owner | everyone), owner);
    }

    void staleTemporaryFilesAreRemovedAtStart() {
        FakeFolders folders;
        const QString path = preferencesPath(folders);
        const auto writeAged = [](const QString &file, int ageSeconds) {
            writeRaw(file, "{\"settings.language\": \"de\"");
            QFile handle(file);
            QVERIFY(handle.open(QIODevice::ReadWrite));
            QVERIFY(handle.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                                       QFileDevice::FileModificationTime));
        };
        writeAged(path + ".Xa3b9Q", 86400);
        writeAged(path + ".q1W2e3", 3600);
        writeAged(path + ".N0wRun", 0); // a save under way in another instance
        writeAged(path + ".bad", 86400);
        writeAged(path + ".bak", 86400);
        const LocalStore store = await(LocalStore::open(folders));
        QVERIFY(!QFile::exists(path + ".Xa3b9Q"));
        QVERIFY(!QFile::exists(path + ".q1W2e3"));
        QVERIFY(QFile::exists(path + ".N0wRun"));
        QVERIFY(QFile::exists(path + ".bad"));
        QVERIFY(QFile::exists(path + ".bak"));
    }

    void corruptFileIsKeptAside() {
        FakeFolders folders;
        const QString path = preferencesPath(folders);
        const QByteArray garbage = "{\"settings.language\": \"fr\", truncated";
        writeRaw(path, garbage);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a JSON object"));
        LocalStore store = await(LocalStore::open(folders));
        QCOMPARE(store.readLanguage(), AppLanguage(AppLanguage::Chinese));
        QCOMPARE(readRaw(path), garbage); // untouched until the first write

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kept as .*preferences\\.json\\.bad$"));
        QVERIFY(await(store.writeLanguage(AppLanguage::German)));
        QCOMPARE(readRaw(path + ".bad"), garbage);
        QCOMPARE(await(LocalStore::open(folders)).readLanguage(), AppLanguage(AppLanguage::German));

        // A second bad file does not replace the first one kept aside.
        writeRaw(path, "[1, 2]");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not a JSON object"));
        LocalStore again = await(LocalStore::open(folders));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("kept as .*preferences\\.json\\.bad\\.2$"));
        QVERIFY(await(again.writeOffline(true)));
        QCOMPARE(readRaw(path + ".bad"), garbage);
        QCOMPARE(readRaw(path + ".bad.2"), QByteArray("[1, 2]"));
    }

    void failedWriteIsReported() {
        FakeFolders folders;
        // The folder for the preferences is a plain file, so nothing can be written inside it.
        const QString blocked = QDir(folders.appData()).filePath("blocked");
        writeRaw(blocked, "x");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be written"));
        LocalStore store = await(LocalStore::open(blocked));
        QVERIFY(!await(store.writeLanguage(AppLanguage::English)));
    }
};

QTEST_GUILESS_MAIN(LocalStoreTest)
#include "local_store_test.moc"
