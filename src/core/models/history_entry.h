#pragma once

#include "core/models/news.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace quorvane {

// One entry of the reading history as stored: the story's id and when it was read (local time when
// recorded on this device, the server's value when merged from the account).
class HistoryEntry {
public:
    HistoryEntry() = default;
    HistoryEntry(QString id, QDateTime readAt, int readAtMicrosecond = 0)
        : _id(std::move(id)), _readAt(std::move(readAt)), _readAtMicrosecond(readAtMicrosecond) {}

    const QString &id() const { return _id; }
    const QDateTime &readAt() const { return _readAt; }
    int readAtMicrosecond() const { return _readAtMicrosecond; } // microseconds below the millisecond

    // {"id": …, "readAt": ISO-8601 with milliseconds (and microseconds when not zero), "Z" for UTC}.
    QJsonObject toJson() const;

    // Reads one stored entry: an object whose "id" is a text and whose "readAt" is a text, null or
    // missing; anything else gives none. A "readAt" that is missing or does not parse reads as `now`.
    static std::optional<HistoryEntry> fromJson(const QJsonValue &value, const QDateTime &now);

    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;

private:
    QString _id;
    QDateTime _readAt;
    int _readAtMicrosecond = 0;
};

// A history entry joined with its story, as the saved screen shows it.
class ArticleHistory {
public:
    ArticleHistory(NewsArticle article, QDateTime readAt) : _article(std::move(article)), _readAt(std::move(readAt)) {}

    const NewsArticle &article() const { return _article; }
    const QDateTime &readAt() const { return _readAt; }

private:
    NewsArticle _article;
    QDateTime _readAt;
};

} // namespace quorvane
