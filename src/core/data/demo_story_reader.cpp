#include "core/data/demo_story_reader.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <stdexcept>

namespace quorvane {

namespace {

[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

void expectKeys(const QJsonObject &object, const QStringList &keys, const QString &where) {
    for (const QString &key : object.keys()) {
        if (!keys.contains(key)) {
            fail(QStringLiteral("%1: unknown key \"%2\"").arg(where, key));
        }
    }
    for (const QString &key : keys) {
        if (!object.contains(key)) {
            fail(QStringLiteral("%1: missing \"%2\"").arg(where, key));
        }
    }
}

QString text(const QJsonObject &object, const QString &key, const QString &where, bool mayBeEmpty = false) {
    const QJsonValue value = object.value(key);
    if (!value.isString() || (!mayBeEmpty && value.toString().isEmpty())) {
        fail(QStringLiteral("%1: \"%2\" must be a%3 text").arg(where, key, mayBeEmpty ? "" : " non-empty"));
    }
    return value.toString();
}

bool flag(const QJsonObject &object, const QString &key, const QString &where) {
    const QJsonValue value = object.value(key);
    if (!value.isBool()) {
        fail(QStringLiteral("%1: \"%2\" must be true or false").arg(where, key));
    }
    return value.toBool();
}

qint64 count(const QJsonObject &object, const QString &key, const QString &where) {
    const QJsonValue value = object.value(key);
    const double number = value.toDouble(-1);
    // Compared before converting: a double of 2^63 or more has no qint64.
    if (!value.isDouble() || number < 0 || number >= 9223372036854775808.0 || number != std::trunc(number)) {
        fail(QStringLiteral("%1: \"%2\" must be a whole number, not negative").arg(where, key));
    }
    return qint64(number);
}

QStringList texts(const QJsonObject &object, const QString &key, const QString &where) {
    const QJsonValue value = object.value(key);
    if (!value.isArray() || value.toArray().isEmpty()) {
        fail(QStringLiteral("%1: \"%2\" must be a non-empty list of texts").arg(where, key));
    }
    QStringList result;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString() || item.toString().isEmpty()) {
            fail(QStringLiteral("%1: \"%2\" must hold non-empty texts only").arg(where, key));
        }
        result.append(item.toString());
    }
    return result;
}

ArticleTexts readTexts(const QJsonObject &story, const QString &where) {
    const QJsonValue value = story.value(QStringLiteral("texts"));
    if (!value.isArray() || value.toArray().isEmpty()) {
        fail(where + QStringLiteral(": \"texts\" must be a non-empty list"));
    }
    ArticleTexts result;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject()) {
            fail(where + QStringLiteral(": every text must be an object"));
        }
        const QJsonObject object = item.toObject();
        const QString language = text(object, QStringLiteral("language"), where);
        const QString place = where + QStringLiteral(" [") + language + u']';
        if (AppLanguage::fromCode(QStringView(language)).code() != language) {
            fail(place + QStringLiteral(": not an interface language"));
        }
        if (result.contains(language)) {
            fail(place + QStringLiteral(": the language appears twice"));
        }
        expectKeys(object, {"language", "title", "summary", "paragraphs", "tags"}, place);
        result.insert(language, ArticleText({
                                    .title = text(object, QStringLiteral("title"), place),
                                    .summary = text(object, QStringLiteral("summary"), place),
                                    .paragraphs = texts(object, QStringLiteral("paragraphs"), place),
                                    .tags = texts(object, QStringLiteral("tags"), place),
                                }));
    }
    return result;
}

} // namespace

NewsArticle readDemoStory(const QByteArray &json, const QDateTime &now) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        fail(QStringLiteral("not JSON: ") + error.errorString());
    }
    if (!document.isObject()) {
        fail(QStringLiteral("a story must be a JSON object"));
    }
    const QJsonObject story = document.object();
    const QString where = story.value(QStringLiteral("id")).toString(QStringLiteral("story"));
    expectKeys(story,
               {"id", "category", "imageAsset", "source", "sourceUrl", "views", "ageSeconds", "featured", "breaking",
                "audioAvailable", "texts"},
               where);
    const QString categoryName = text(story, QStringLiteral("category"), where);
    const NewsCategory category = NewsCategory::fromName(categoryName);
    if (category.name() != categoryName) {
        fail(QStringLiteral("%1: unknown category \"%2\"").arg(where, categoryName));
    }
    return NewsArticle({
        .id = text(story, QStringLiteral("id"), where),
        .category = category,
        .imageAsset = text(story, QStringLiteral("imageAsset"), where),
        .publishedAt = now.addSecs(-count(story, QStringLiteral("ageSeconds"), where)),
        .source = text(story, QStringLiteral("source"), where),
        .sourceUrl = text(story, QStringLiteral("sourceUrl"), where, true),
        .views = count(story, QStringLiteral("views"), where),
        .texts = readTexts(story, where),
        .featured = flag(story, QStringLiteral("featured"), where),
        .breaking = flag(story, QStringLiteral("breaking"), where),
        .audioAvailable = flag(story, QStringLiteral("audioAvailable"), where),
    });
}

} // namespace quorvane
