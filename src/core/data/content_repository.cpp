#include "core/data/content_repository.h"

#include <QSet>

#include <algorithm>

namespace quorvane {

namespace {

// The stories of `language`, newest first; equal times keep list order.
QList<NewsArticle> storiesOf(const QList<NewsArticle> &articles, AppLanguage language) {
    const QString code = language.code();
    QList<NewsArticle> result;
    result.reserve(articles.size());
    for (const NewsArticle &article : articles) {
        if (article.texts().contains(code)) {
            result.append(article);
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const NewsArticle &a, const NewsArticle &b) {
        return a.publishedAtSortKey() > b.publishedAtSortKey();
    });
    return result;
}

void sortByViews(QList<NewsArticle> &stories) {
    std::stable_sort(stories.begin(), stories.end(),
                     [](const NewsArticle &a, const NewsArticle &b) { return a.views() > b.views(); });
}

QList<NewsArticle> firstOf(QList<NewsArticle> stories, qsizetype count) {
    if (stories.size() > count) {
        stories.resize(count);
    }
    return stories;
}

// The text lower-cased with Unicode's locale-independent rules. Most texts of a feed are plain ASCII
// (or contain no upper case at all); those take a quick path that gives the same result.
QString lowered(const QString &text) {
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    bool upper = false;
    for (qsizetype i = 0; i < size; ++i) {
        if (units[i] >= 0x80) {
            return text.toLower();
        }
        upper = upper || (units[i] >= u'A' && units[i] <= u'Z');
    }
    if (!upper) {
        return text;
    }
    QString result(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        out[i] = (unit >= u'A' && unit <= u'Z') ? char16_t(unit + (u'a' - u'A')) : unit;
    }
    return result;
}

// Occurrences of `needle` in `haystack` without overlap: each search resumes past the last find.
int occurrences(QStringView haystack, QStringView needle) {
    int count = 0;
    qsizetype from = 0;
    while ((from = haystack.indexOf(needle, from)) >= 0) {
        ++count;
        from += needle.size();
    }
    return count;
}

bool anyContains(const QStringList &texts, QStringView needle) {
    return std::any_of(texts.begin(), texts.end(), [&](const QString &text) { return lowered(text).contains(needle); });
}

const QList<NewsArticle> &noStories() {
    static const QList<NewsArticle> empty;
    return empty;
}

const QStringList &chineseHotSearches() {
    static const QStringList terms{"全球治理", "气候峰会", "人工智能", "城市更新", "海洋保护", "深度阅读", "高铁网络", "太空探索"};
    return terms;
}

const QStringList &englishHotSearches() {
    static const QStringList terms{"global governance", "climate summit",   "artificial intelligence", "city renewal",
                                   "ocean protection",  "slow reading",     "high-speed rail",         "space exploration"};
    return terms;
}

} // namespace

ContentRepository::ContentRepository(QList<NewsArticle> articles) : _articles(std::move(articles)) {}

QList<NewsArticle> ContentRepository::forLanguage(AppLanguage language) const { return storiesOf(_articles, language); }

QList<NewsArticle> ContentRepository::feed(AppLanguage language, FeedOptions options) const {
    QList<NewsArticle> stories = storiesOf(_articles, language);
    if (options.category != NewsCategory::Top) {
        stories.removeIf([&](const NewsArticle &article) { return article.category() != options.category; });
    }
    if (options.mostRead) {
        sortByViews(stories);
    }
    return stories;
}

QList<NewsArticle> ContentRepository::trending(AppLanguage language) const {
    QList<NewsArticle> stories = storiesOf(_articles, language);
    sortByViews(stories);
    return firstOf(std::move(stories), 5);
}

QList<NewsArticle> ContentRepository::featured(AppLanguage language) const {
    const QList<NewsArticle> stories = storiesOf(_articles, language);
    QList<NewsArticle> picked;
    for (const NewsArticle &article : stories) {
        if (article.featured()) {
            picked.append(article);
            if (picked.size() == 3) {
                break;
            }
        }
    }
    return picked.isEmpty() ? firstOf(stories, 3) : picked;
}

QList<NewsArticle> ContentRepository::related(const NewsArticle &story, AppLanguage language) const {
    QList<NewsArticle> sameCategory;
    QList<NewsArticle> others;
    for (const NewsArticle &article : storiesOf(_articles, language)) {
        if (article.id() == story.id()) {
            continue;
        }
        (article.category() == story.category() ? sameCategory : others).append(article);
    }
    sameCategory.append(others);
    return firstOf(std::move(sameCategory), 4);
}

QList<NewsArticle> ContentRepository::library(const QStringList &ids, AppLanguage language) const {
    const QSet<QString> wanted(ids.begin(), ids.end());
    QList<NewsArticle> stories = storiesOf(_articles, language);
    stories.removeIf([&](const NewsArticle &article) { return !wanted.contains(article.id()); });
    return stories;
}

std::optional<NewsArticle> ContentRepository::byId(QStringView id) const {
    for (const NewsArticle &article : _articles) {
        if (article.id() == id) {
            return article;
        }
    }
    return std::nullopt;
}

QList<NewsArticle> ContentRepository::search(AppLanguage language, QStringView query) const {
    const QString needle = lowered(query.trimmed().toString());
    if (needle.isEmpty()) {
        return noStories();
    }
    QList<NewsArticle> stories = storiesOf(_articles, language);
    stories.removeIf([&](const NewsArticle &article) {
        const ArticleText &text = article.textFor(language);
        const bool matches = lowered(text.title()).contains(needle) || lowered(text.summary()).contains(needle) ||
                             anyContains(text.tags(), needle) || lowered(article.source()).contains(needle);
        return !matches;
    });
    return stories;
}

QList<NewsArticle> ContentRepository::keywordArticles(AppLanguage language, QStringView keyword) const {
    const QString needle = lowered(keyword.trimmed().toString());
    if (needle.isEmpty()) {
        return noStories();
    }
    struct Scored {
        int score;
        NewsArticle article;
    };
    QList<Scored> scored;
    for (const NewsArticle &article : storiesOf(_articles, language)) {
        const ArticleText &text = article.textFor(language);
        int score = 5 * occurrences(lowered(text.title()), needle) + 2 * occurrences(lowered(text.summary()), needle);
        for (const QString &tag : text.tags()) {
            if (lowered(tag).contains(needle)) {
                score += 3;
            }
        }
        for (const QString &paragraph : text.paragraphs()) {
            score += occurrences(lowered(paragraph), needle);
        }
        if (score > 0) {
            scored.append({score, article});
        }
    }
    // The stories arrive newest first, so a stable sort by score leaves equal scores newest first.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored &a, const Scored &b) { return a.score > b.score; });
    QList<NewsArticle> result;
    result.reserve(scored.size());
    for (const Scored &entry : scored) {
        result.append(entry.article);
    }
    return result;
}

QStringList ContentRepository::hotSearches(AppLanguage language) const {
    if (language == AppLanguage::Chinese) {
        return chineseHotSearches();
    }
    if (language == AppLanguage::English) {
        return englishHotSearches();
    }
    QStringList terms;
    QSet<QString> seen;
    for (const NewsArticle &article : storiesOf(_articles, language)) {
        for (const QString &tag : article.textFor(language).tags()) {
            if (!seen.contains(tag)) {
                seen.insert(tag);
                terms.append(tag);
                if (terms.size() == 8) {
                    return terms;
                }
            }
        }
    }
    return terms.isEmpty() ? englishHotSearches() : terms;
}

AdCreative ContentRepository::adFor(int slot, QStringView languageCode) const {
    return pickAdCreative(adCreatives(), slot, languageCode);
}

} // namespace quorvane
