#include "ui/features/home/home_content.h"

#include "core/state/app_state.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvane::ui::home {

namespace {

constexpr int kPersonalHistoryDepth = 30;
constexpr int kTopPickCount = 4;
constexpr int kMobileAdSlot = 0;
constexpr int kWideAdSlot = 1;

} // namespace

const QList<NewsCategory> &homeStripCategories() {
    static const QList<NewsCategory> categories{NewsCategory::Top,     NewsCategory::World,  NewsCategory::China,
                                                NewsCategory::Business, NewsCategory::Tech,  NewsCategory::Culture,
                                                NewsCategory::Sports,  NewsCategory::Travel, NewsCategory::Life};
    return categories;
}

const QList<NewsCategory> &homeHighlightCategories() {
    static const QList<NewsCategory> categories{NewsCategory::World, NewsCategory::China,   NewsCategory::Business,
                                                NewsCategory::Tech,  NewsCategory::Culture, NewsCategory::Sports};
    return categories;
}

bool sameStory(const NewsArticle &a, const NewsArticle &b) {
    // Copies of a story share one immutable record, so the address of its id names the record.
    return &a.id() == &b.id();
}

bool sameStories(const QList<NewsArticle> &a, const QList<NewsArticle> &b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameStory);
}

QList<NewsArticle> personalizedForYou(const AppState &state, const QList<NewsArticle> &stories, const QDateTime &now) {
    const ContentRepository &repository = state.repository();
    QHash<int, int> counts; // category index → stories read or kept
    const QList<ArticleHistory> history = state.historyItems();
    for (qsizetype i = 0; i < std::min<qsizetype>(history.size(), kPersonalHistoryDepth); ++i) {
        if (const auto story = repository.byId(history[i].article().id())) {
            ++counts[story->category().index()];
        }
    }
    for (const QString &id : state.bookmarks()) {
        if (const auto story = repository.byId(id)) {
            ++counts[story->category().index()];
        }
    }
    if (counts.isEmpty()) {
        return stories;
    }

    const qint64 nowMicros = now.toMSecsSinceEpoch() * 1000;
    auto score = [&](const NewsArticle &story) {
        // Whole hours, cut toward zero: a story dated in the future loses nothing and gains a little.
        const qint64 hours = (nowMicros - story.publishedAtSortKey()) / 3'600'000'000LL;
        return 1000LL * counts.value(story.category().index()) + story.views() - 2 * hours;
    };
    QList<std::pair<qint64, NewsArticle>> scored;
    scored.reserve(stories.size());
    for (const NewsArticle &story : stories) {
        scored.append({score(story), story});
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<NewsArticle> ordered;
    ordered.reserve(scored.size());
    for (auto &entry : scored) {
        ordered.append(std::move(entry.second));
    }
    return ordered;
}

HomeContent HomeContent::read(const AppState &state, bool wide) {
    HomeContent content;
    content.language = state.language();
    content.category = state.category();
    content.mostRead = state.mostRead();
    content.offlineMode = state.offlineMode();
    content.notificationsEnabled = state.notificationsEnabled();
    content.loading = state.contentLoading();
    content.now = state.platform().clock ? state.platform().clock->now() : QDateTime::currentDateTime();

    content.feed = state.feed();
    if (content.category == NewsCategory::Top) {
        content.featured = state.featured();
    }
    QSet<QString> featuredIds;
    for (const NewsArticle &story : std::as_const(content.featured)) {
        featuredIds.insert(story.id());
    }
    content.rest.reserve(content.feed.size());
    bool feedHasBreaking = false;
    for (const NewsArticle &story : std::as_const(content.feed)) {
        feedHasBreaking = feedHasBreaking || story.breaking();
        if (!featuredIds.contains(story.id())) {
            content.rest.append(story);
        }
    }
    if (feedHasBreaking) {
        // The feed is part of the language's stories, so a breaking one is always found; it may be of
        // another category than the one shown.
        for (const NewsArticle &story : state.headlines()) {
            if (story.breaking()) {
                content.breaking = story;
                break;
            }
        }
    }
    for (const NewsCategory category : homeHighlightCategories()) {
        QList<NewsArticle> stories = state.channelFeed(category);
        if (!stories.isEmpty()) {
            content.channels.append({category, std::move(stories)});
        }
    }

    if (!wide) {
        const QList<NewsArticle> ordered =
            content.category == NewsCategory::Top ? personalizedForYou(state, content.rest, content.now) : content.rest;
        content.topPicks = ordered.mid(0, kTopPickCount);
        QSet<QString> pickIds;
        for (const NewsArticle &story : std::as_const(content.topPicks)) {
            pickIds.insert(story.id());
        }
        for (const NewsArticle &story : std::as_const(content.rest)) {
            if (!pickIds.contains(story.id())) {
                content.others.append(story);
            }
        }
    }
    content.ad = state.repository().adFor(wide ? kWideAdSlot : kMobileAdSlot, content.language.code());
    return content;
}

} // namespace quorvane::ui::home
