#pragma once

#include "core/services/offline_store.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <stdexcept>

namespace quorvane {

class PreferencesFile;

// The preferences file could not be written.
class OfflineCacheException : public std::runtime_error {
public:
    explicit OfflineCacheException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The offline copies kept in the preferences under "offline.articles.<language>" as one encoded record
// (see OfflineStore). The record holds the copies of one language at a time. Writes that fail throw
// OfflineCacheException; the preferences then already hold the new value for this run.
class OfflineCache {
public:
    OfflineCache(std::shared_ptr<PreferencesFile> preferences, QString language = QStringLiteral("zh-CN"),
                 OfflineStore store = OfflineStore());

    const OfflineStore &store() const { return _store; }
    QString key() const { return QStringLiteral("offline.articles.") + _language; }

    QCoro::Task<QList<OfflineArticle>> load() const;
    // Adds one copy to the stored ones of its language (the others are dropped) and stores the result.
    // The stored record is read and replaced without a pause between, so copies put one after another
    // are all kept.
    QCoro::Task<QList<OfflineArticle>> put(OfflineArticle copy);
    // Stores the copies of `language` among `copies` (merged as by put, at most the store's limit).
    QCoro::Task<QList<OfflineArticle>> save(QList<OfflineArticle> copies, QString language);
    QCoro::Task<> clear();

private:
    QCoro::Task<QList<OfflineArticle>> _write(QList<OfflineArticle> copies);

    std::shared_ptr<PreferencesFile> _preferences;
    QString _language;
    OfflineStore _store;
};

} // namespace quorvane
