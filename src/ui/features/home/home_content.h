#pragma once

#include "core/data/ad_creatives.h"
#include "core/models/app_language.h"
#include "core/models/news.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quorvane {
class AppState;
}

namespace quorvane::ui::home {

// The nine categories of the home screen's category strip, in order.
const QList<NewsCategory> &homeStripCategories();
// The six categories of the channel highlights, in order.
const QList<NewsCategory> &homeHighlightCategories();

// One block of the channel highlights: a category and its first stories.
struct ChannelStories {
    NewsCategory category;
    QList<NewsArticle> stories;
};

// Everything the home screen shows, read from the state in one go. Both layouts are built from it; it
// is recomputed on every change of the state (cheap: a few scans of the story list).
struct HomeContent {
    AppLanguage language;
    NewsCategory category;
    bool mostRead = false;
    bool offlineMode = false;
    bool notificationsEnabled = false;
    bool loading = false;
    QDateTime now;

    QList<NewsArticle> feed;     // the current category, sorted as chosen
    QList<NewsArticle> featured; // only for the top category: up to three stories
    QList<NewsArticle> rest;     // feed without the featured stories, in feed order
    // The first breaking story of the language, when the feed holds a breaking story.
    std::optional<NewsArticle> breaking;
    QList<ChannelStories> channels; // only the categories that have stories

    // Mobile only: the top picks (personalised for the top category) and the stories after them.
    QList<NewsArticle> topPicks;
    QList<NewsArticle> others;

    AdCreative ad; // slot 0 on the mobile layout, slot 1 on the wide one

    static HomeContent read(const AppState &state, bool wide);
};

// `stories` in the reader's personal order: stories of the categories the reader reads and keeps come
// first (1000 points per story of the category among the 30 latest read stories and the bookmarks),
// then the more viewed, then the newer (2 points off per whole hour since publication). Unchanged when
// the reader has no history and no bookmarks among the held stories.
QList<NewsArticle> personalizedForYou(const AppState &state, const QList<NewsArticle> &stories, const QDateTime &now);

// Whether two lists hold the very same story values in the same order (copies of one story share
// their data; a refreshed story is another value even with the same id).
bool sameStories(const QList<NewsArticle> &a, const QList<NewsArticle> &b);
bool sameStory(const NewsArticle &a, const NewsArticle &b);

} // namespace quorvane::ui::home
