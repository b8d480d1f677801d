/*
 * Reads the account service's library JSON into a SyncLibrary in three passes, one per list, and
 * each pass keeps the order of arrival. Bookmark and deletion ids are compared as text, while a
 * repeated history id is settled by microsecondsSinceEpoch. A list of the wrong type throws, so
 * the caller gets a whole library or none.
 */
#include "core/services/account_models.h"

#include "core/models/iso_date_time.h"
#include "core/services/json_values.h"

#include <QHash>

namespace quorvane {

qint64 microsecondsSinceEpoch(const HistoryEntry &entry) {
    // 5 ms with microsecond 250 gives 5 * 1000 + 250 = 5250, so two reads within one millisecond
    // still have an order.
    return entry.readAt().toMSecsSinceEpoch() * 1000 + entry.readAtMicrosecond();
}

SyncLibrary SyncLibrary::fromJson(const QJsonObject &map) {
    SyncLibrary library;
    for (const QJsonValue &element : json::listOrEmpty(map, QLatin1StringView("bookmarks"))) {
        const QString id = json::textForm(element);
        if (!library.bookmarks.contains(id)) {
            library.bookmarks.append(id);
        }
    }

    // Maps an id to its index in library.history. The indexes stay right because entries are only
    // appended or overwritten in place, never removed.
    QHash<QString, qsizetype> positions;
    for (const QJsonValue &element : json::listOrEmpty(map, QLatin1StringView("history"))) {
        if (!element.isObject()) {
            continue;
        }
        const QJsonObject object = element.toObject();
        const QString id = json::textOr(object, QLatin1StringView("id"));
        const auto readAt = IsoDateTime::parse(json::textOr(object, QLatin1StringView("readAt")));
        if (id.isEmpty() || !readAt) {
            continue;
        }
        HistoryEntry entry(id, readAt->dateTime, readAt->microsecond);
        const auto known = positions.constFind(id);
        if (known == positions.constEnd()) {
            positions.insert(id, library.history.size());
            library.history.append(entry);
        } else if (microsecondsSinceEpoch(entry) > microsecondsSinceEpoch(library.history[*known])) {
            library.history[*known] = entry;
        }
    }

    for (const QJsonValue &element : json::listOrEmpty(map, QLatin1StringView("deletedHistory"))) {
        const QString id = json::textForm(element);
        if (!library.deletedHistory.contains(id)) {
            library.deletedHistory.append(id);
        }
    }
    return library;
}

} // namespace quorvane
