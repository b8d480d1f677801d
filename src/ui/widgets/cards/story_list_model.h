#pragma once

#include "core/models/news.h"

#include <QAbstractListModel>
#include <QList>

Q_DECLARE_METATYPE(quorvane::NewsArticle)

namespace quorvane::ui {

// The stories of a painted list. Setting the same stories again (a state change that left the list
// alone) only repaints; other changes reset the list.
class StoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int StoryRole = Qt::UserRole + 1; // the NewsArticle

    explicit StoryListModel(QObject *parent = nullptr);

    void setStories(QList<NewsArticle> stories);
    const QList<NewsArticle> &stories() const { return _stories; }
    const NewsArticle &storyAt(int row) const { return _stories.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The title in `language`, for accessibility and keyboard search.
    void setLanguage(AppLanguage language);

private:
    QList<NewsArticle> _stories;
    AppLanguage _language = AppLanguage::English;
};

} // namespace quorvane::ui
