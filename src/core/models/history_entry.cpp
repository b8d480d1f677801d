#include "core/models/history_entry.h"

#include "core/models/iso_date_time.h"

namespace quorvane {

QJsonObject HistoryEntry::toJson() const {
    return QJsonObject{{QStringLiteral("id"), _id},
                       {QStringLiteral("readAt"), formatIsoDateTime(_readAt, _readAtMicrosecond)}};
}

std::optional<HistoryEntry> HistoryEntry::fromJson(const QJsonValue &value, const QDateTime &now) {
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue readAt = object.value(QStringLiteral("readAt"));
    if (!id.isString()) {
        return std::nullopt;
    }
    if (!readAt.isString() && !readAt.isNull() && !readAt.isUndefined()) {
        return std::nullopt;
    }
    if (readAt.isString()) {
        if (const auto parsed = IsoDateTime::parse(readAt.toString())) {
            return HistoryEntry(id.toString(), parsed->dateTime, parsed->microsecond);
        }
    }
    return HistoryEntry(id.toString(), now);
}

} // namespace quorvane
