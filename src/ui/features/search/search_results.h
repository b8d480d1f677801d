#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace quorvane::ui {

class EmptyState;
class HotSearchWrap;
class LazyColumn;
class LineLabel;
class StoryRow;

// The results of a search: a heading with the query and the number of results, then one row per story
// with the query marked in its title and summary, built as it scrolls into view; with no result, an
// empty state and the hot search terms to try instead. Stories open through the services' openStory.
class SearchResults : public QWidget {
    Q_OBJECT
public:
    SearchResults(const ScreenServices &services, std::function<void(const QString &)> pickHot, QWidget *parent = nullptr);
    ~SearchResults() override;

    // Shows `results` of `query` (as typed: marks use it trimmed). Rebuilds the rows only when the
    // query, the stories, the language or the layout changed.
    void showResults(const QString &query, const QList<NewsArticle> &results, const QStringList &hotSearches, bool mobile);

    const QList<NewsArticle> &results() const { return _results; }
    LineLabel *title() const { return _title; }
    LineLabel *count() const { return _count; }
    QWidget *emptyBlock() const { return _emptyBlock; }
    HotSearchWrap *hotSearches() const { return _hot; }
    LazyColumn *list() const { return _list; }

private:
    int rowHeight(const NewsArticle &story, int width) const;

    ScreenServices _services;
    LineLabel *_title;
    LineLabel *_count;
    QVBoxLayout *_emptyColumn;
    QWidget *_emptyBlock;
    EmptyState *_empty = nullptr;
    HotSearchWrap *_hot;
    LazyColumn *_list;
    std::unique_ptr<StoryRow> _measure; // a row never shown, to measure the others

    QString _query;
    QList<NewsArticle> _results;
    QStringList _shownIds;
    bool _mobile = false;
    std::optional<AppLanguage> _language;
};

} // namespace quorvane::ui
