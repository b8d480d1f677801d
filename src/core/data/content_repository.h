#pragma once

#include "core/data/ad_creatives.h"
#include "core/models/app_language.h"
#include "core/models/news.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quorvane {

// The named choices of ContentRepository::feed, e.g. feed(language, {.category = NewsCategory::Tech}).
struct FeedOptions {
    NewsCategory category = NewsCategory::Top; // Top means every category
    bool mostRead = false;                     // by views instead of newest first
};

// The stories the reader currently shows and every query the screens make about them. A plain value
// over one list that is never changed: a new set of stories means a new repository. Every query scans
// the list and returns a new list; nothing is indexed or cached.
//
// "The stories of a language" are those with a text in that language, newest first.
class ContentRepository {
public:
    explicit ContentRepository(QList<NewsArticle> articles = {});

    // The stories in the order received (feed order or demo order).
    const QList<NewsArticle> &articles() const { return _articles; }

    QList<NewsArticle> forLanguage(AppLanguage language) const;
    QList<NewsArticle> feed(AppLanguage language, FeedOptions options = {}) const;
    // The five most viewed stories of the language.
    QList<NewsArticle> trending(AppLanguage language) const;
    // Up to three featured stories of the language; with none featured, its first three stories.
    QList<NewsArticle> featured(AppLanguage language) const;
    // Up to four other stories of the language, those of the story's category first.
    QList<NewsArticle> related(const NewsArticle &story, AppLanguage language) const;
    // The stories whose id is in `ids` and that have a text in the language, newest first.
    QList<NewsArticle> library(const QStringList &ids, AppLanguage language) const;
    // The first story with this id in list order.
    std::optional<NewsArticle> byId(QStringView id) const;

    // Stories whose title, summary, a tag or the source label contains the query (any case).
    QList<NewsArticle> search(AppLanguage language, QStringView query) const;
    // Stories scored by where the keyword occurs (title 5, summary 2, each tag 3, paragraphs 1 per
    // occurrence), highest score first, then newest first.
    QList<NewsArticle> keywordArticles(AppLanguage language, QStringView keyword) const;
    // Eight suggested search terms: fixed lists for Chinese and English, else the first distinct tags
    // of the language's stories, else the English list.
    QStringList hotSearches(AppLanguage language) const;
    // The built-in advertising creative for an advertising slot.
    AdCreative adFor(int slot, QStringView languageCode) const;

private:
    QList<NewsArticle> _articles;
};

} // namespace quorvane
