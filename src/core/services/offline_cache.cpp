#include "core/services/offline_cache.h"

#include "core/data/preferences_file.h"

namespace quorvane {

OfflineCache::OfflineCache(std::shared_ptr<PreferencesFile> preferences, QString language, OfflineStore store)
    : _preferences(std::move(preferences)), _language(std::move(language)), _store(store) {}

QCoro::Task<QList<OfflineArticle>> OfflineCache::load() const { co_return _store.decode(_preferences->text(key())); }

QCoro::Task<QList<OfflineArticle>> OfflineCache::put(OfflineArticle copy) {
    const QString language = copy.language();
    QList<OfflineArticle> merged = _store.merge(_store.decode(_preferences->text(key())), {std::move(copy)}, language);
    return _write(std::move(merged));
}

QCoro::Task<QList<OfflineArticle>> OfflineCache::save(QList<OfflineArticle> copies, QString language) {
    return _write(_store.merge({}, copies, language));
}

// The preferences take the new text as the call is made (the task starts at once); only the disk write
// is awaited.
QCoro::Task<QList<OfflineArticle>> OfflineCache::_write(QList<OfflineArticle> copies) {
    const bool written = co_await _preferences->setText(key(), _store.encode(copies));
    if (!written) {
        throw OfflineCacheException(QStringLiteral("The offline copies could not be saved"));
    }
    co_return copies;
}

QCoro::Task<> OfflineCache::clear() {
    const bool removed = co_await _preferences->remove(key());
    if (!removed) {
        throw OfflineCacheException(QStringLiteral("The offline copies could not be removed"));
    }
}

} // namespace quorvane
