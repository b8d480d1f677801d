#include "core/models/news.h"

#include <algorithm>
#include <array>
#include <limits>

namespace quorvane {

// --- NewsCategory ---------------------------------------------------------------------------------

namespace {

struct CategoryFields {
    const char16_t *name;
    const char16_t *labelKey;
    const char16_t *icon;
};

constexpr std::array<CategoryFields, 13> kCategories{{
    {u"top", u"catTop", u"auto_awesome"},
    {u"world", u"catWorld", u"public"},
    {u"china", u"catChina", u"location_city"},
    {u"business", u"catBusiness", u"trending_up"},
    {u"tech", u"catTech", u"memory"},
    {u"culture", u"catCulture", u"palette"},
    {u"sports", u"catSports", u"sports_soccer"},
    {u"travel", u"catTravel", u"landscape"},
    {u"life", u"catLife", u"local_cafe"},
    {u"health", u"catHealth", u"favorite"},
    {u"education", u"catEducation", u"school"},
    {u"opinion", u"catOpinion", u"forum"},
    {u"video", u"catVideo", u"play_circle_fill"},
}};

const CategoryFields &fieldsOf(NewsCategory category) { return kCategories[std::size_t(category.index())]; }

} // namespace

QString NewsCategory::name() const { return QString::fromUtf16(fieldsOf(*this).name); }
QString NewsCategory::labelKey() const { return QString::fromUtf16(fieldsOf(*this).labelKey); }
QString NewsCategory::icon() const { return QString::fromUtf16(fieldsOf(*this).icon); }

NewsCategory NewsCategory::fromName(QStringView name) {
    for (NewsCategory category : values()) {
        if (QStringView(fieldsOf(category).name) == name) {
            return category;
        }
    }
    return Top;
}

const QList<NewsCategory> &NewsCategory::values() {
    static const QList<NewsCategory> all{Top,  World,  China,  Business,  Tech,    Culture, Sports,
                                         Travel, Life, Health, Education, Opinion, Video};
    return all;
}

// --- ArticleText ----------------------------------------------------------------------------------

namespace {

const std::shared_ptr<const ArticleText::Fields> &emptyTextFields() {
    static const auto empty = std::make_shared<const ArticleText::Fields>();
    return empty;
}

} // namespace

ArticleText::ArticleText() : _fields(emptyTextFields()) {}
ArticleText::ArticleText(Fields fields) : _fields(std::make_shared<const Fields>(std::move(fields))) {}

qsizetype ArticleText::wordCount() const {
    qsizetype total = 0;
    for (const QString &paragraph : _fields->paragraphs) {
        total += paragraph.size();
    }
    return total;
}

// --- ArticleTexts ---------------------------------------------------------------------------------

ArticleTexts::ArticleTexts(std::initializer_list<Entry> entries) {
    for (const Entry &entry : entries) {
        insert(entry.first, entry.second);
    }
}

void ArticleTexts::insert(const QString &code, ArticleText text) {
    for (Entry &entry : _entries) {
        if (entry.first == code) {
            entry.second = std::move(text);
            return;
        }
    }
    _entries.append({code, std::move(text)});
}

const ArticleText *ArticleTexts::find(QStringView code) const {
    for (const Entry &entry : _entries) {
        if (entry.first == code) {
            return &entry.second;
        }
    }
    return nullptr;
}

QStringList ArticleTexts::codes() const {
    QStringList result;
    result.reserve(_entries.size());
    for (const Entry &entry : _entries) {
        result.append(entry.first);
    }
    return result;
}

// --- NewsArticle ----------------------------------------------------------------------------------

namespace {

// Microseconds since the epoch; an invalid time sorts as the epoch.
qint64 sortKeyOf(const QDateTime &time, int microsecond) {
    if (!time.isValid()) {
        return 0;
    }
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000 - 1;
    return std::clamp(time.toMSecsSinceEpoch(), -limit, limit) * 1000 + microsecond;
}

} // namespace

NewsArticle::NewsArticle() : NewsArticle([] {
    static const auto empty = std::make_shared<const Data>();
    return empty;
}()) {}

NewsArticle::NewsArticle(Fields fields)
    : NewsArticle([&] {
          const qint64 key = sortKeyOf(fields.publishedAt, fields.publishedAtMicrosecond);
          return std::make_shared<const Data>(Data{std::move(fields), key});
      }()) {}

namespace {

// The text a reader of `language` gets: that language's, else English, else Chinese, else the first.
const ArticleTexts::Entry *textEntryFor(const ArticleTexts &texts, AppLanguage language) {
    for (const QString &code : {language.code(), QStringLiteral("en"), QStringLiteral("zh-CN")}) {
        for (const ArticleTexts::Entry &entry : texts) {
            if (entry.first == code) {
                return &entry;
            }
        }
    }
    return texts.isEmpty() ? nullptr : &texts.first();
}

} // namespace

QString NewsArticle::textCodeFor(AppLanguage language) const {
    const ArticleTexts::Entry *entry = textEntryFor(_data->fields.texts, language);
    return entry ? entry->first : QString();
}

const ArticleText &NewsArticle::textFor(AppLanguage language) const {
    if (const ArticleTexts::Entry *entry = textEntryFor(_data->fields.texts, language)) {
        return entry->second;
    }
    static const ArticleText empty;
    return empty;
}

bool NewsArticle::availableIn(AppLanguage language) const { return _data->fields.texts.contains(language.code()); }

QString NewsArticle::imagePath() const { return QStringLiteral("assets/images/") + _data->fields.imageAsset; }

QString NewsArticle::formattedViews(AppLanguage language) const {
    const qint64 views = _data->fields.views;
    if (views < 10000) {
        return QString::number(views);
    }
    if (language == AppLanguage::Chinese) {
        return QString::number(double(views) / 10000.0, 'f', 1) + QStringLiteral("万");
    }
    return QString::number(double(views) / 1000.0, 'f', 1) + u'k';
}

int NewsArticle::readMinutes(AppLanguage language) const {
    const qsizetype count = textFor(language).wordCount();
    const qsizetype minutes = (count + 419) / 420;
    return int(std::clamp<qsizetype>(minutes, 2, 45));
}

bool NewsArticle::isNewerThan(const NewsArticle &other) const { return publishedAtSortKey() > other.publishedAtSortKey(); }

} // namespace quorvane
