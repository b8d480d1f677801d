#include "ui/widgets/cards/story_list_model.h"

#include <algorithm>

namespace quorvane::ui {

StoryListModel::StoryListModel(QObject *parent) : QAbstractListModel(parent) {}

void StoryListModel::setStories(QList<NewsArticle> stories) {
    const bool sameIds = std::equal(stories.begin(), stories.end(), _stories.begin(), _stories.end(),
                                    [](const NewsArticle &a, const NewsArticle &b) { return a.id() == b.id(); });
    if (sameIds) {
        _stories = std::move(stories);
        if (!_stories.isEmpty()) {
            emit dataChanged(index(0), index(int(_stories.size()) - 1));
        }
        return;
    }
    beginResetModel();
    _stories = std::move(stories);
    endResetModel();
}

void StoryListModel::setLanguage(AppLanguage language) {
    if (language != _language) {
        _language = language;
        if (!_stories.isEmpty()) {
            emit dataChanged(index(0), index(int(_stories.size()) - 1));
        }
    }
}

int StoryListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(_stories.size()); }

QVariant StoryListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= _stories.size()) {
        return {};
    }
    const NewsArticle &story = _stories.at(index.row());
    switch (role) {
    case StoryRole:
        return QVariant::fromValue(story);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return story.textFor(_language).title();
    default:
        return {};
    }
}

} // namespace quorvane::ui
