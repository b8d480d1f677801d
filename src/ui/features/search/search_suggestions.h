#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quorvane::ui {

class FlatTextButton;
class HotSearchWrap;
class LineLabel;
class RecentSearchChip;
class WrapLayout;

// What the search screen offers while the query is empty: the reader's recent searches (with remove
// and clear), the hot search terms of the language and the trending stories. refresh() reads the state
// and rebuilds only the parts whose content changed.
class SearchSuggestions : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString &)> pick;   // a recent or hot term was chosen
        std::function<void(const QString &)> remove; // a recent term's cross
        std::function<void()> clearAll;              // the recent searches' clear button
    };

    SearchSuggestions(const ScreenServices &services, Actions actions, QWidget *parent = nullptr);

    void refresh();

    // The parts, for tests.
    QWidget *recentBlock() const { return _recentBlock; }
    QList<RecentSearchChip *> recentChips() const;
    FlatTextButton *clearButton() const { return _clear; }
    HotSearchWrap *hotSearches() const { return _hot; }
    QWidget *trendingCard() const { return _trendingCard; }
    QList<QWidget *> trendingRows() const { return _trendingRows; }

private:
    void retranslate();
    void showRecent(const QStringList &terms);
    void showTrending(const QList<NewsArticle> &stories);

    ScreenServices _services;
    Actions _actions;
    QWidget *_recentBlock;
    LineLabel *_recentTitle;
    FlatTextButton *_clear;
    WrapLayout *_recentWrap;
    LineLabel *_hotTitle;
    HotSearchWrap *_hot;
    LineLabel *_trendingTitle;
    LineLabel *_latest;
    QWidget *_trendingCard;
    QVBoxLayout *_trendingColumn;
    QList<QWidget *> _trendingRows;

    QStringList _recentShown;
    QStringList _trendingShown;
    std::optional<AppLanguage> _language;
};

} // namespace quorvane::ui
