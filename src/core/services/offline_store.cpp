#include "core/services/offline_store.h"

#include "core/services/json_values.h"
#include "core/services/ordered_json.h"

#include <QHash>

#include <algorithm>

namespace quorvane {

QList<OfflineArticle> OfflineStore::decode(const std::optional<QString> &text) const {
    if (!text || text->trimmed().isEmpty()) {
        return {};
    }
    try {
        const QJsonValue value = json::parse(text->toUtf8());
        if (!value.isObject()) {
            return {};
        }
        QList<OfflineArticle> copies;
        for (const QJsonValue &item : json::listOrEmpty(value.toObject(), QLatin1StringView("articles"))) {
            if (!item.isObject()) {
                continue;
            }
            if (std::optional<OfflineArticle> copy = OfflineArticle::fromJson(item.toObject())) {
                copies.append(std::move(*copy));
            }
        }
        return copies;
    } catch (const std::exception &) {
        // One bad part spoils the record: it reads as empty and the next write replaces it.
        return {};
    }
}

QString OfflineStore::encode(const QList<OfflineArticle> &copies) const {
    QList<OrderedJson> articles;
    articles.reserve(copies.size());
    for (const OfflineArticle &copy : copies) {
        articles.append(copy.toJson());
    }
    const OrderedJson record = OrderedJson::object({{QStringLiteral("version"), 1},
                                                    {QStringLiteral("articles"), OrderedJson::array(std::move(articles))}});
    return QString::fromUtf8(record.toJson());
}

QList<OfflineArticle> OfflineStore::merge(const QList<OfflineArticle> &stored, const QList<OfflineArticle> &added,
                                          const QString &language) const {
    QList<OfflineArticle> kept;
    QHash<QString, qsizetype> placeOf;
    auto take = [&](const OfflineArticle &copy) {
        if (copy.language() != language) {
            return;
        }
        const QString key = copy.language() + u'|' + copy.id();
        const auto place = placeOf.constFind(key);
        if (place == placeOf.cend()) {
            placeOf.insert(key, kept.size());
            kept.append(copy);
        } else if (copy.savedAtKey() > kept.at(*place).savedAtKey()) {
            kept[*place] = copy;
        }
    };
    for (const OfflineArticle &copy : stored) {
        take(copy);
    }
    for (const OfflineArticle &copy : added) {
        take(copy);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const OfflineArticle &a, const OfflineArticle &b) {
        return a.publishedAtKey() > b.publishedAtKey();
    });
    if (kept.size() > _limit) {
        kept.resize(std::max(0, _limit));
    }
    return kept;
}

bool OfflineStore::contains(const QList<OfflineArticle> &copies, const QString &id, const QString &language) {
    return std::any_of(copies.cbegin(), copies.cend(), [&](const OfflineArticle &copy) {
        return copy.id() == id && copy.language() == language;
    });
}

QList<OfflineArticle> OfflineStore::remove(const QList<OfflineArticle> &copies, const QString &id,
                                           const QString &language) {
    QList<OfflineArticle> rest;
    rest.reserve(copies.size());
    for (const OfflineArticle &copy : copies) {
        if (copy.id() != id || copy.language() != language) {
            rest.append(copy);
        }
    }
    return rest;
}

} // namespace quorvane
