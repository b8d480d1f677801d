#include "core/models/tts_catalog.h"

#include "core/services/json_values.h"

namespace quorvane {

namespace {

bool isPresent(const QJsonValue &value) { return !value.isNull() && !value.isUndefined(); }

bool isLiteralTrue(const QJsonValue &value) { return value.isBool() && value.toBool(); }

void requireNumber(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (isPresent(value) && !value.isDouble()) {
        throw JsonTypeException(QStringLiteral("\"%1\" must be a number").arg(key));
    }
}

double numberOr(const QJsonObject &object, QLatin1StringView key, double fallback) {
    const QJsonValue value = object.value(key);
    return value.isDouble() ? value.toDouble() : fallback;
}

// Each object member of the list read with `read`; other members are skipped.
template <typename T, typename Read>
QList<T> objectsOf(const QJsonObject &object, QLatin1StringView key, Read read) {
    QList<T> result;
    for (const QJsonValue &element : json::listOrEmpty(object, key)) {
        if (element.isObject()) {
            result.append(read(element.toObject()));
        }
    }
    return result;
}

TtsVoice readVoice(const QJsonObject &object) {
    return TtsVoice{
        .id = json::textOr(object, QLatin1StringView("id")),
        .label = json::textOr(object, QLatin1StringView("label")),
        .gender = json::textOr(object, QLatin1StringView("gender"), QStringLiteral("female")),
        .official = isLiteralTrue(object.value(QLatin1StringView("official"))),
    };
}

TtsDialect readDialect(const QJsonObject &object) {
    return TtsDialect{
        .id = json::textOr(object, QLatin1StringView("id")),
        .label = json::textOr(object, QLatin1StringView("label")),
        .style = json::textOr(object, QLatin1StringView("style")),
    };
}

TtsLanguage readLanguage(const QJsonObject &object) {
    TtsLanguage language;
    language.code = json::textOr(object, QLatin1StringView("code"));
    language.voices = objectsOf<TtsVoice>(object, QLatin1StringView("voices"), readVoice);
    language.dialects = objectsOf<TtsDialect>(object, QLatin1StringView("dialects"), readDialect);
    language.defaultVoice = json::textOr(object, QLatin1StringView("defaultVoice"));
    if (isPresent(object.value(QLatin1StringView("defaultDialect")))) {
        language.defaultDialect = json::textOr(object, QLatin1StringView("defaultDialect"));
    }
    return language;
}

template <typename T>
std::optional<T> byIdOrFirst(const QList<T> &items, const QString &id) {
    for (const T &item : items) {
        if (item.id == id) {
            return item;
        }
    }
    if (items.isEmpty()) {
        return std::nullopt;
    }
    return items.first();
}

} // namespace

std::optional<TtsVoice> TtsLanguage::voice(const QString &id) const { return byIdOrFirst(voices, id); }

std::optional<TtsDialect> TtsLanguage::dialect(const QString &id) const { return byIdOrFirst(dialects, id); }

TtsCatalog TtsCatalog::fromJson(const QJsonObject &json) {
    TtsCatalog catalog;
    catalog.enabled = isLiteralTrue(json.value(QLatin1StringView("enabled")));
    requireNumber(json, QLatin1StringView("maxChars"));
    const QJsonValue speed = json.value(QLatin1StringView("speed"));
    if (isPresent(speed)) {
        if (!speed.isObject()) {
            throw JsonTypeException(QStringLiteral("\"speed\" must be an object"));
        }
        const QJsonObject range = speed.toObject();
        requireNumber(range, QLatin1StringView("default"));
        catalog.minSpeed = numberOr(range, QLatin1StringView("min"), catalog.minSpeed);
        catalog.maxSpeed = numberOr(range, QLatin1StringView("max"), catalog.maxSpeed);
    }
    catalog.languages = objectsOf<TtsLanguage>(json, QLatin1StringView("languages"), readLanguage);
    catalog.fallback = isLiteralTrue(json.value(QLatin1StringView("fallback")));
    return catalog;
}

std::optional<TtsLanguage> TtsCatalog::language(const QString &code) const {
    for (const TtsLanguage &language : languages) {
        if (language.code == code) {
            return language;
        }
    }
    return std::nullopt;
}

} // namespace quorvane
