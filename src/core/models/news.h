#pragma once

#include "core/models/app_language.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace quorvane {

// The thirteen feed categories. `Top` doubles as "every category" in the feed queries; the index
// also picks the category's colour.
class NewsCategory {
public:
    enum Value : quint8 { Top, World, China, Business, Tech, Culture, Sports, Travel, Life, Health, Education, Opinion, Video };

    constexpr NewsCategory() = default;
    constexpr NewsCategory(Value value) : _value(value) {}

    constexpr Value value() const { return _value; }
    constexpr int index() const { return int(_value); }

    QString name() const;     // top, world, china, … as feeds and preferences spell it
    QString labelKey() const; // catTop, catWorld, … the translation key of its name
    QString icon() const;     // the Material Design icon name (rounded style)

    // The member whose name is exactly `name` (case matters), else Top.
    static NewsCategory fromName(QStringView name);
    static const QList<NewsCategory> &values();

    friend constexpr bool operator==(NewsCategory, NewsCategory) = default;

private:
    Value _value = Top;
};

// A story's text in one language. Immutable; copies share the data.
class ArticleText {
public:
    struct Fields {
        QString title;
        std::optional<QString> subtitle;
        QString summary;
        QStringList paragraphs;
        QStringList tags;
    };

    ArticleText();
    explicit ArticleText(Fields fields);

    const QString &title() const { return _fields->title; }
    const std::optional<QString> &subtitle() const { return _fields->subtitle; }
    const QString &summary() const { return _fields->summary; }
    const QStringList &paragraphs() const { return _fields->paragraphs; }
    const QStringList &tags() const { return _fields->tags; }

    // The length of the body in UTF-16 code units (characters, not words); title, summary and tags
    // do not count.
    qsizetype wordCount() const;

private:
    std::shared_ptr<const Fields> _fields;
};

// A story's texts by language code, in insertion order: the first text is the last fallback.
class ArticleTexts {
public:
    using Entry = std::pair<QString, ArticleText>;

    ArticleTexts() = default;
    ArticleTexts(std::initializer_list<Entry> entries);

    // Adds the text under `code`; a code already present keeps its place and takes the new text.
    void insert(const QString &code, ArticleText text);

    const ArticleText *find(QStringView code) const; // null when there is no text under `code`
    bool contains(QStringView code) const { return find(code) != nullptr; }
    QStringList codes() const;

    bool isEmpty() const { return _entries.isEmpty(); }
    qsizetype size() const { return _entries.size(); }
    const Entry &first() const { return _entries.first(); }
    QList<Entry>::const_iterator begin() const { return _entries.cbegin(); }
    QList<Entry>::const_iterator end() const { return _entries.cend(); }

private:
    QList<Entry> _entries;
};

// One story. Immutable; copies share the data, so lists of stories are cheap to copy and sort.
class NewsArticle {
public:
    struct Fields {
        QString id;
        NewsCategory category;
        QString imageAsset;      // file name under assets/images/
        QString imageUrl;        // absolute address, empty for built-in stories
        QDateTime publishedAt;
        int publishedAtMicrosecond = 0; // microseconds below publishedAt's millisecond (0–999)
        QString source;          // label shown with the story
        QString sourceUrl;       // may be empty
        qint64 views = 0;
        ArticleTexts texts;      // never empty for a real story
        bool featured = false;
        bool breaking = false;
        bool audioAvailable = false;
    };

    NewsArticle();
    explicit NewsArticle(Fields fields);

    const QString &id() const { return _data->fields.id; }
    NewsCategory category() const { return _data->fields.category; }
    const QString &imageAsset() const { return _data->fields.imageAsset; }
    const QString &imageUrl() const { return _data->fields.imageUrl; }
    const QDateTime &publishedAt() const { return _data->fields.publishedAt; }
    int publishedAtMicrosecond() const { return _data->fields.publishedAtMicrosecond; }
    const QString &source() const { return _data->fields.source; }
    const QString &sourceUrl() const { return _data->fields.sourceUrl; }
    qint64 views() const { return _data->fields.views; }
    const ArticleTexts &texts() const { return _data->fields.texts; }
    bool featured() const { return _data->fields.featured; }
    bool breaking() const { return _data->fields.breaking; }
    bool audioAvailable() const { return _data->fields.audioAvailable; }

    // The text in `language`, else English, else Chinese, else the first text. A story without texts
    // gives an empty text.
    const ArticleText &textFor(AppLanguage language) const;
    // The language code of the text textFor(language) gives; empty for a story without texts.
    QString textCodeFor(AppLanguage language) const;
    // Whether the story has a text in `language` itself (no fallback).
    bool availableIn(AppLanguage language) const;
    QString imagePath() const; // "assets/images/" + imageAsset
    // Below 10000 the plain count; from 10000 "1.2万" in Chinese and "12.3k" in every other language.
    QString formattedViews(AppLanguage language) const;
    // Reading time: wordCount of textFor(language) / 420, rounded up, kept within 2..45.
    int readMinutes(AppLanguage language) const;

    // Whether this story was published later than `other` (microseconds included).
    bool isNewerThan(const NewsArticle &other) const;
    // publishedAt as microseconds since the epoch, computed once: the key of every newest-first sort
    // (converting a local time is costly enough to matter in sorts that run on every screen build).
    qint64 publishedAtSortKey() const { return _data->sortKey; }

private:
    struct Data {
        Fields fields;
        qint64 sortKey = 0;
    };
    explicit NewsArticle(std::shared_ptr<const Data> data) : _data(std::move(data)) {}

    std::shared_ptr<const Data> _data;
};

} // namespace quorvane
