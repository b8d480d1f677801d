// AppState: reading history, bookmarks, recent searches, and the queries over the stories.

#include "core/state/app_state.h"

#include "core/async/detach.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace quorvane {

void AppState::recordHistory(const QString &articleId) {
    _history.removeIf([&](const HistoryEntry &entry) { return entry.id() == articleId; });
    _history.prepend(HistoryEntry(articleId, _now()));
    if (_history.size() > historyLimit) {
        _history.resize(historyLimit);
    }
    detach(_store.writeHistory(_history), QStringLiteral("Saving the reading history"));
    if (token()) {
        const HistoryEntry &entry = _history.first();
        detach(_account->_pushHistory(articleId, IsoDateTime{entry.readAt(), entry.readAtMicrosecond()}),
               QStringLiteral("Sending a history entry"));
    }
}

void AppState::removeHistoryEntry(const QString &articleId) {
    _history.removeIf([&](const HistoryEntry &entry) { return entry.id() == articleId; });
    detach(_store.writeHistory(_history), QStringLiteral("Saving the reading history"));
    detach(_account->_pushHistoryDelete(articleId), QStringLiteral("Deleting a history entry"));
    _notify();
}

void AppState::clearHistory() {
    const QList<HistoryEntry> cleared = std::exchange(_history, {});
    detach(_store.writeHistory(_history), QStringLiteral("Saving the reading history"));
    for (const HistoryEntry &entry : cleared) {
        detach(_account->_pushHistoryDelete(entry.id()), QStringLiteral("Deleting a history entry"));
    }
    _notify();
}

void AppState::toggleBookmark(const QString &articleId) {
    const bool added = !_bookmarkIds.removeOne(articleId);
    if (added) {
        _bookmarkIds.append(articleId);
    }
    detach(_store.writeBookmarks(_bookmarkIds), QStringLiteral("Saving the bookmarks"));
    if (token()) {
        detach(_account->_pushBookmark(articleId, added), QStringLiteral("Sending a bookmark"));
    }
    _notify();
}

void AppState::removeBookmark(const QString &articleId) {
    if (!_bookmarkIds.removeOne(articleId)) {
        return;
    }
    detach(_store.writeBookmarks(_bookmarkIds), QStringLiteral("Saving the bookmarks"));
    if (token()) {
        detach(_account->_pushBookmark(articleId, false), QStringLiteral("Sending a bookmark"));
    }
    _notify();
}

void AppState::toggleLibraryManageMode() {
    _libraryManageMode = !_libraryManageMode;
    _notify();
}

void AppState::setQuery(const QString &text) {
    _query = text;
    _notify();
}

void AppState::commitSearch(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    const QString folded = trimmed.toLower();
    _recentSearches.removeIf([&](const QString &entry) { return entry.toLower() == folded; });
    _recentSearches.prepend(trimmed);
    if (_recentSearches.size() > recentSearchLimit) {
        _recentSearches.resize(recentSearchLimit);
    }
    detach(_store.writeSearches(_recentSearches), QStringLiteral("Saving the recent searches"));
    _query = trimmed;
    _notify();
}

void AppState::removeSearch(const QString &text) {
    _recentSearches.removeOne(text);
    detach(_store.writeSearches(_recentSearches), QStringLiteral("Saving the recent searches"));
    _notify();
}

void AppState::clearSearchHistory() {
    _recentSearches = QStringList();
    detach(_store.writeSearches(_recentSearches), QStringLiteral("Saving the recent searches"));
    _notify();
}

QList<NewsArticle> AppState::headlines() const { return _repository.forLanguage(_language); }
int AppState::totalStories() const { return int(headlines().size()); }
QList<NewsArticle> AppState::feed() const { return _repository.feed(_language, {_category, _mostRead}); }
QList<NewsArticle> AppState::featured() const { return _repository.featured(_language); }
QList<NewsArticle> AppState::trending() const { return _repository.trending(_language); }
QStringList AppState::hotSearches() const { return _repository.hotSearches(_language); }
QList<NewsArticle> AppState::searchResults() const { return _repository.search(_language, _query); }
QList<NewsArticle> AppState::relatedFor(const NewsArticle &story) const { return _repository.related(story, _language); }
QList<NewsArticle> AppState::bookmarkedArticles() const { return _repository.library(_bookmarkIds, _language); }

QList<NewsArticle> AppState::channelFeed(NewsCategory category) const {
    QList<NewsArticle> result;
    for (const NewsArticle &story : _repository.feed(_language, {category, false})) {
        if (story.category() == category) {
            result.append(story);
            if (result.size() == 3) {
                break;
            }
        }
    }
    return result;
}

QList<ArticleHistory> AppState::historyItems() const {
    QList<HistoryEntry> sorted = _history;
    std::stable_sort(sorted.begin(), sorted.end(), [](const HistoryEntry &a, const HistoryEntry &b) {
        if (a.readAt() != b.readAt()) {
            return a.readAt() > b.readAt();
        }
        return a.readAtMicrosecond() > b.readAtMicrosecond();
    });
    QList<ArticleHistory> items;
    QSet<QString> seen;
    for (const HistoryEntry &entry : sorted) {
        if (seen.contains(entry.id())) {
            continue;
        }
        seen.insert(entry.id());
        const auto story = _repository.byId(entry.id());
        if (story && story->availableIn(_language)) {
            items.append(ArticleHistory(*story, entry.readAt()));
        }
    }
    return items;
}

QList<NewsArticle> AppState::todayNews() const {
    const QDateTime cutOff = _now().toUTC().addSecs(-86400);
    const QList<NewsArticle> stories = headlines();
    QList<NewsArticle> candidates;
    for (const NewsArticle &story : stories) {
        if (story.publishedAt().toUTC() > cutOff) {
            candidates.append(story);
        }
    }
    if (candidates.isEmpty()) {
        candidates = stories;
    }

    QHash<int, int> affinity;
    const QList<ArticleHistory> recent = historyItems().mid(0, 30);
    for (const ArticleHistory &item : recent) {
        ++affinity[item.article().category().index()];
    }

    const QDateTime reference = _now();
    struct Scored {
        NewsArticle story;
        double score;
    };
    QList<Scored> scored;
    for (const NewsArticle &story : candidates) {
        const qint64 ageHours = std::max<qint64>(0, story.publishedAt().secsTo(reference) / 3600);
        double score = double(story.views()) * 0.35;
        score += (1.0 - std::clamp(double(ageHours) / 48.0, 0.0, 1.0)) * 800.0;
        score += affinity.value(story.category().index()) * 120.0;
        score += story.breaking() ? 900.0 : 0.0;
        score += story.featured() ? 250.0 : 0.0;
        scored.append({story, score});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored &a, const Scored &b) {
        if (a.score != b.score) {
            return a.score > b.score;
        }
        return a.story.isNewerThan(b.story);
    });
    QList<NewsArticle> ranked;
    for (qsizetype i = 0; i < scored.size() && i < todayNewsLimit; ++i) {
        ranked.append(scored[i].story);
    }
    return ranked;
}

} // namespace quorvane
