#include "core/models/offline_article.h"

#include "core/services/json_values.h"
#include "core/services/ordered_json.h"

#include <QJsonArray>

namespace quorvane {

namespace {

// A stored time: parsed and held in UTC; missing or unreadable gives the epoch in local time.
IsoDateTime readTime(const QJsonObject &object, QLatin1StringView key) {
    const QString text = json::textOr(object, key);
    if (!text.isEmpty()) {
        if (std::optional<IsoDateTime> parsed = IsoDateTime::parse(text)) {
            parsed->dateTime = parsed->dateTime.toUTC();
            return *parsed;
        }
    }
    return IsoDateTime{QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime), 0};
}

} // namespace

OrderedJson OfflineArticle::toJson() const {
    return OrderedJson::object({
        {QStringLiteral("id"), _f.id},
        {QStringLiteral("language"), _f.language},
        {QStringLiteral("title"), _f.title},
        {QStringLiteral("summary"), _f.summary},
        {QStringLiteral("paragraphs"), OrderedJson::textArray(_f.paragraphs)},
        {QStringLiteral("image"), _f.image},
        {QStringLiteral("publishedAt"), _f.publishedAt.toString()},
        {QStringLiteral("savedAt"), _f.savedAt.toString()},
    });
}

std::optional<OfflineArticle> OfflineArticle::fromJson(const QJsonObject &object) {
    Fields fields;
    fields.id = json::textOr(object, QLatin1StringView("id"));
    fields.language = json::textOr(object, QLatin1StringView("language"));
    fields.title = json::textOr(object, QLatin1StringView("title"));
    if (fields.id.isEmpty() || fields.language.isEmpty() || fields.title.isEmpty()) {
        return std::nullopt;
    }
    const QJsonArray paragraphs = json::listOrEmpty(object, QLatin1StringView("paragraphs"));
    fields.summary = json::textOr(object, QLatin1StringView("summary"));
    for (const QJsonValue &paragraph : paragraphs) {
        fields.paragraphs.append(json::textForm(paragraph));
    }
    fields.image = json::textOr(object, QLatin1StringView("image"));
    fields.publishedAt = readTime(object, QLatin1StringView("publishedAt"));
    fields.savedAt = readTime(object, QLatin1StringView("savedAt"));
    return OfflineArticle(std::move(fields));
}

} // namespace quorvane
