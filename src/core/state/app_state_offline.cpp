// AppState's offline copies: the list kept in the preferences, a copy made as a story is opened, and
// the removal and clearing of copies. Every operation changes the list only after its own store call
// has succeeded; a failure reaches the caller and leaves the list and the screens as they were.
#include "core/state/app_state.h"

namespace quorvane {

QCoro::Task<> AppState::refreshOfflineArticles() {
    _offlineArticles = co_await _offlineCache.load();
    _notify();
}

bool AppState::isOffline(const QString &articleId) const {
    return OfflineStore::contains(_offlineArticles, articleId, _language.code());
}

OfflineArticle AppState::buildOfflineArticle(const NewsArticle &story, AppLanguage language) const {
    const ArticleText &text = story.textFor(language);
    return OfflineArticle({.id = story.id(),
                           .language = language.code(),
                           .title = text.title(),
                           .summary = text.summary(),
                           .paragraphs = text.paragraphs(),
                           .image = story.imagePath(),
                           .publishedAt = {story.publishedAt(), story.publishedAtMicrosecond()},
                           .savedAt = {_now().toUTC(), 0}});
}

QCoro::Task<> AppState::cacheOfflineArticle(OfflineArticle copy) {
    _offlineArticles = co_await _offlineCache.put(std::move(copy));
    _notify();
}

QCoro::Task<> AppState::cacheCurrentArticle(NewsArticle story) {
    co_await cacheOfflineArticle(buildOfflineArticle(story, _language));
}

QCoro::Task<> AppState::removeOfflineArticle(QString articleId, std::optional<QString> language) {
    // The copy's own language, not the interface's: after a change of language the list still shows
    // the copies of the previous one until a story is opened. Saving with that same language keeps
    // the other copies of it.
    const QString code = language.value_or(_language.code());
    const QList<OfflineArticle> rest = OfflineStore::remove(_offlineArticles, articleId, code);
    _offlineArticles = co_await _offlineCache.save(rest, code);
    _notify();
}

QCoro::Task<> AppState::clearOfflineArticles() {
    co_await _offlineCache.clear();
    _offlineArticles.clear();
    _notify();
}

} // namespace quorvane
