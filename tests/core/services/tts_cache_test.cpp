/*
 * Checks TtsCache against real files on disk: how its keys are derived, how entries are stored,
 * replaced and cleared, and who may access the folder. Most tests build a Fixture, in which the
 * cache and the test look at the same fake cache root. They drive the asynchronous calls to their
 * end with runTask, then compare both the returned value and the files left behind. The last test
 * uses a folder provider without a cache path, where writes must leave no trace.
 */
#include "fake_platform.h"
#include "run_task.h"

#include "core/services/tts_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace quorvane;
using testing::runTask;

namespace {

// Folders whose per-user cache folder cannot be determined.
class NoCacheFolders final : public platform::StandardFolders {
public:
    QString appData() const override { return _temp.path(); }
    QString cache() const override { return {}; }
    // A real, writable folder, so a cache that fell back to it would leave entries the test can
    // find.
    QString temporary() const override { return _temp.path(); }

private:
    QTemporaryDir _temp;
};

struct Fixture {
    std::shared_ptr<testing::FakeFolders> folders = std::make_shared<testing::FakeFolders>();
    // Members are initialised in declaration order, so folders has to stay above the cache that is
    // built from it.
    TtsCache cache{folders};

    QString folder() const { return QDir(folders->cache()).filePath(TtsCache::folderName); }
    // Hidden files are listed too, so a leftover helper file with a dot name would also show up.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

class TtsCacheTest : public QObject {
    Q_OBJECT

private slots:
    void keyIsTheSha1OfTheJoinedValues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("voice");
        // QFETCH looks a column up by its exact type, so rows must pass a std::optional<QString>,
        // not a bare string.
        QTest::addColumn<std::optional<QString>>("dialect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        // Digests computed outside the program (Python's hashlib) over the UTF-8 text.
        QTest::newRow("chinese with dialect") << "zh-CN" << "zh-bingtang" << std::optional<QString>("mandarin")
                                              << "你好，世界。" << "ba04bb297565a2909a5b1aaca33bab1c0eaa64d4";
        QTest::newRow("no dialect is an empty value") << "en" << "en-mia" << std::optional<QString>() << "Hello."
                                                      << "d93b7e7bebc81145f23ad164dc535f2155e3207e";
    }
    void keyIsTheSha1OfTheJoinedValues() {
        QFETCH(QString, language);
        QFETCH(QString, voice);
        QFETCH(std::optional<QString>, dialect);
        QFETCH(QString, text);
        QTEST(TtsCache::cacheKey(language, voice, dialect, text), "key");
    }

    void dialectChangesTheKey() {
        QVERIFY(TtsCache::cacheKey("zh-CN", "v", QStringLiteral("mandarin"), "t") !=
                TtsCache::cacheKey("zh-CN", "v", std::nullopt, "t"));
    }

    void writtenBytesReadBack() {
        Fixture f;
        QVERIFY(!runTask(f.cache.read("k1")));
        runTask(f.cache.write("k1", QByteArray("mp3 bytes")));
        QCOMPARE(runTask(f.cache.read("k1")), std::optional<QByteArray>("mp3 bytes"));
        QCOMPARE(f.files(), QStringList{"k1.mp3"}); // nothing left aside
        QCOMPARE(f.cache.storedFile("k1"), std::optional<QString>(QDir(f.folder()).filePath("k1.mp3")));

        // The second value is shorter on purpose: writing "newer" over "mp3 bytes" without
        // dropping the old content would read back as "newerytes".
        runTask(f.cache.write("k1", QByteArray("newer")));
        QCOMPARE(runTask(f.cache.read("k1")), std::optional<QByteArray>("newer"));
    }

    void emptyFileIsAMissAndGoes() {
        Fixture f;
        runTask(f.cache.write("k", QByteArray("x")));
        QFile file(QDir(f.folder()).filePath("k.mp3"));
        // Truncating behind the cache's back leaves a zero-length file under a valid entry name.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.close();
        QVERIFY(!f.cache.storedFile("k"));
        QVERIFY(!runTask(f.cache.read("k")));
        QVERIFY(!file.exists());
    }

    void clearRemovesEverythingAndTheNextWriteRecreates() {
        Fixture f;
        runTask(f.cache.write("a", QByteArray("1")));
        runTask(f.cache.write("b", QByteArray("2")));
        runTask(f.cache.clear());
        // clear() takes away the folder itself, not just its files, so the next write has to
        // create it again.
        QVERIFY(!QFileInfo::exists(f.folder()));
        QVERIFY(!runTask(f.cache.read("a")));
        runTask(f.cache.write("c", QByteArray("3")));
        QCOMPARE(f.files(), QStringList{"c.mp3"});
    }

    void keyCannotLeaveTheFolder() {
        Fixture f;
        // Dots, slashes, backslashes and spaces each become one underscore: "../" gives three,
        // "/..\" gives four, and the space gives one.
        QCOMPARE(TtsCache::fileName("../x/..\\y z"), QStringLiteral("___x____y_z.mp3"));
        runTask(f.cache.write("../escape", QByteArray("x")));
        QCOMPARE(f.files(), QStringList{"___escape.mp3"});
        // With the name unchanged, "../escape" would resolve to this path, one level above the
        // cache's folder.
        QVERIFY(!QFileInfo::exists(QDir(f.folders->cache()).filePath("escape.mp3")));
    }

    void folderIsPrivate() {
        Fixture f;
        // A folder left readable by others (an older version, a hand-made one) is made private too.
        QVERIFY(QDir(f.folders->cache()).mkdir(TtsCache::folderName));
        QVERIFY(QFile::setPermissions(f.folder(), QFile::permissions(f.folder()) | QFile::ReadOther | QFile::ExeOther));
        runTask(f.cache.write("k", QByteArray("x")));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFile::permissions(f.folder()) & others, QFile::Permissions());
        // Removing the folder makes the next write create it, so the second check covers a fresh
        // folder and the first an existing one.
        runTask(f.cache.clear());
        runTask(f.cache.write("k", QByteArray("x")));
        QCOMPARE(QFile::permissions(f.folder()) & others, QFile::Permissions());
    }

    // Never the shared temporary folder: without a per-user cache folder nothing is stored.
    void withoutCacheFolderNothingIsStored() {
        auto folders = std::make_shared<NoCacheFolders>();
        TtsCache cache(folders);
        runTask(cache.write("k", QByteArray("x")));
        QVERIFY(!runTask(cache.read("k")));
        QVERIFY(QDir(folders->temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        runTask(cache.clear()); // harmless
    }
};

QTEST_GUILESS_MAIN(TtsCacheTest)
#include "tts_cache_test.moc"
