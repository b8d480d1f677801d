// AppState: sections, the home feed's filters and the reader tabs.

#include "core/state/app_state.h"

namespace quorvane {

void AppState::setSection(int section) {
    if (section == _section && !_activeArticleId) {
        return;
    }
    _section = section;
    _activeArticleId.reset();
    _notify();
}

void AppState::goHome() {
    _section = 0;
    _activeArticleId.reset();
    _notify();
}

void AppState::selectCategory(NewsCategory category) {
    _category = category;
    _notify();
}

void AppState::setMostRead(bool mostRead) {
    _mostRead = mostRead;
    _notify();
}

void AppState::openArticle(const NewsArticle &story, bool newTab) {
    recordHistory(story.id());
    if (!_openTabIds.contains(story.id())) {
        _openTabIds.append(story.id());
    } else if (newTab) {
        _openTabIds.removeOne(story.id());
        _openTabIds.append(story.id());
    }
    _activeArticleId = story.id();
    _notify();
}

void AppState::activateTab(const QString &articleId) {
    _activeArticleId = articleId;
    _notify();
}

void AppState::closeTab(const QString &articleId) {
    const qsizetype position = _openTabIds.indexOf(articleId);
    if (position >= 0) {
        _openTabIds.removeAt(position);
    }
    if (_activeArticleId == articleId) {
        if (_openTabIds.isEmpty()) {
            _activeArticleId.reset();
        } else {
            _activeArticleId = _openTabIds.at(std::clamp<qsizetype>(position, 0, _openTabIds.size() - 1));
        }
    }
    _notify();
}

QList<NewsArticle> AppState::openTabs() const {
    QList<NewsArticle> tabs;
    for (const QString &id : _openTabIds) {
        const auto story = _repository.byId(id);
        if (story && story->availableIn(_language)) {
            tabs.append(*story);
        }
    }
    return tabs;
}

std::optional<NewsArticle> AppState::activeArticle() const {
    if (!_activeArticleId) {
        return std::nullopt;
    }
    return _repository.byId(*_activeArticleId);
}

} // namespace quorvane
