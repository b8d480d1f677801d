/*
 * Keeps audio on disk, one file per key, in a private folder below the user's cache folder. read,
 * write and storedFile turn a key into a path through _file, which has _dir check or make the
 * folder on first use. _dir remembers the result in _folder until clear() succeeds, and the next
 * use then sets the folder up again. Failures stay quiet: a folder or file that cannot be used
 * reads as a miss, and a failed write is not reported.
 */
#include "core/services/tts_cache.h"

#include "core/data/folder_size.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvane {

namespace {

constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

TtsCache::TtsCache(std::shared_ptr<const platform::StandardFolders> folders) : _folders(std::move(folders)) {}

QString TtsCache::cacheKey(const QString &languageCode, const QString &voiceKey,
                           const std::optional<QString> &dialectKey, const QString &text) {
    // The separators keep neighbouring parts apart, so "a" with "bc" and "ab" with "c" hash
    // differently. Without a dialect its place stays empty, as in "en|v1||Hello".
    const QString joined = languageCode + u'|' + voiceKey + u'|' + dialectKey.value_or(QString()) + u'|' + text;
    return QString::fromLatin1(QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString TtsCache::fileName(const QString &key) {
    QString name = key;
    for (QChar &c : name) {
        const char16_t u = c.unicode();
        // A key from cacheKey is plain hex and passes unchanged. In any other key dots and slashes
        // become "_", so the name cannot lead out of the folder: "../a" becomes "___a.mp3".
        const bool kept = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
        if (!kept) {
            c = u'_';
        }
    }
    return name + QStringLiteral(".mp3");
}

std::optional<QString> TtsCache::_dir() {
    if (_folder) {
        return _folder;
    }
    // Only the per-user cache folder: a shared temporary folder would let another user plant files
    // under names anyone can compute.
    const QString base = _folders ? _folders->cache() : QString();
    // A relative path would depend on the working directory of the moment, so it counts as no
    // cache folder.
    if (base.isEmpty() || !QFileInfo(base).isAbsolute()) {
        return std::nullopt;
    }
    const QString path = QDir(base).filePath(folderName);
    const QFileInfo info(path);
    // A link is refused even when it leads to a folder, because the files would land wherever it
    // points. It needs its own test, since exists() follows links and answers false for a dangling
    // one.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        return std::nullopt;
    }
    if (!info.exists() && !QDir(base).mkdir(folderName, kPrivate)) {
        return std::nullopt;
    }
    // This also narrows a folder that was already there, perhaps with wider permissions.
    if (!QFile::setPermissions(path, kPrivate)) {
        return std::nullopt;
    }
    _folder = path;
    return _folder;
}

std::optional<QString> TtsCache::_file(const QString &key) {
    const auto dir = _dir();
    if (!dir) {
        return std::nullopt;
    }
    return QDir(*dir).filePath(fileName(key));
}

std::optional<QString> TtsCache::storedFile(const QString &key) {
    const auto path = _file(key);
    if (!path) {
        return std::nullopt;
    }
    const QFileInfo info(*path);
    // An empty file is only reported as missing here, whereas read() also deletes it.
    if (!info.isFile() || info.size() == 0) {
        return std::nullopt;
    }
    return path;
}

QCoro::Task<std::optional<QByteArray>> TtsCache::read(QString key) {
    const auto path = _file(key);
    if (!path) {
        co_return std::nullopt;
    }
    QFile file(*path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        co_return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    file.close();
    // readAll returns nothing after a read error too, so that case likewise ends as a miss and the
    // file is removed.
    if (bytes.isEmpty()) {
        QFile::remove(*path);
        co_return std::nullopt;
    }
    co_return bytes;
}

QCoro::Task<> TtsCache::write(QString key, QByteArray bytes) {
    const auto path = _file(key);
    if (!path) {
        co_return;
    }
    // A unique temporary name per writer and an atomic rename: two writers of one key never mix.
    QSaveFile file(*path);
    // A short write, as on a full disk, is cancelled, and an earlier file under the same key stays
    // as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) {
        file.commit();
    } else {
        file.cancelWriting();
    }
    co_return;
}

QCoro::Task<> TtsCache::clear() {
    const auto dir = _dir();
    if (!dir) {
        co_return;
    }
    // The path is forgotten only once the folder is gone. Otherwise _dir would go on returning a
    // folder that no longer exists, and later writes would fail.
    if (QDir(*dir).removeRecursively()) {
        _folder.reset();
    }
    co_return;
}

QCoro::Task<qint64> TtsCache::measure() {
    // The folder clear() would remove, without making it: a folder that is not ours counts as none.
    const QString base = _folders ? _folders->cache() : QString();
    if (base.isEmpty() || !QFileInfo(base).isAbsolute()) {
        co_return 0;
    }
    const QString path = QDir(base).filePath(folderName);
    const QFileInfo info(path);
    // isDir() follows links, so a link to a folder has to be ruled out separately.
    if (info.isSymLink() || !info.isDir()) {
        co_return 0;
    }
    co_return co_await measureFolderBytes(path);
}

} // namespace quorvane
