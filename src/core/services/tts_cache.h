#pragma once

#include "platform/standard_folders.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvane {

// Synthesized speech on disk, one file per chunk, in a private folder (0700) under the per-user cache
// folder. Without a per-user cache folder nothing is cached. No operation fails towards its caller: an
// error reads as a miss or is ignored.
class TtsCache {
public:
    static inline const QString folderName = QStringLiteral("quorvane_tts");

    explicit TtsCache(std::shared_ptr<const platform::StandardFolders> folders);

    // The key of one chunk: the lower-case hexadecimal SHA-1 of "language|voice|dialect|text" in UTF-8,
    // with an empty dialect when none is set. The speed is not part of it.
    static QString cacheKey(const QString &languageCode, const QString &voiceKey,
                            const std::optional<QString> &dialectKey, const QString &text);
    // The key's file name: characters other than a-z, A-Z, 0-9, "_" and "-" become "_", then ".mp3".
    static QString fileName(const QString &key);

    // The stored bytes; none when missing, empty (the empty file is removed) or unreadable.
    QCoro::Task<std::optional<QByteArray>> read(QString key);
    // Stores the bytes whole or not at all (written aside, then renamed into place).
    QCoro::Task<> write(QString key, QByteArray bytes);
    // Removes the folder with every file in it; the next use creates it again.
    QCoro::Task<> clear();
    // The bytes that clear() would remove, counted off the event loop; 0 without a folder.
    QCoro::Task<qint64> measure();

    // The path of the key's file when it holds audio, so a player can read it from disk.
    std::optional<QString> storedFile(const QString &key);

    // The folder, created on first use; none when it cannot be made private.
    std::optional<QString> _dir();
    std::optional<QString> _file(const QString &key);

private:
    std::shared_ptr<const platform::StandardFolders> _folders;
    std::optional<QString> _folder;
};

} // namespace quorvane
