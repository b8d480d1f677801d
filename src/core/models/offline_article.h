#pragma once

#include "core/models/iso_date_time.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvane {

class OrderedJson;

// A plain-text copy of one story in one language, kept so that it can be listed and read without the
// network. Both times carry their microseconds so that a stored copy is written back unchanged.
class OfflineArticle {
public:
    struct Fields {
        QString id;
        QString language; // an AppLanguage code
        QString title;
        QString summary;
        QStringList paragraphs;
        QString image; // the story's image asset path
        IsoDateTime publishedAt;
        IsoDateTime savedAt; // UTC when made on this device
    };

    OfflineArticle() = default;
    explicit OfflineArticle(Fields fields) : _f(std::move(fields)) {}

    const QString &id() const { return _f.id; }
    const QString &language() const { return _f.language; }
    const QString &title() const { return _f.title; }
    const QString &summary() const { return _f.summary; }
    const QStringList &paragraphs() const { return _f.paragraphs; }
    const QString &image() const { return _f.image; }
    const QDateTime &publishedAt() const { return _f.publishedAt.dateTime; }
    const QDateTime &savedAt() const { return _f.savedAt.dateTime; }
    const Fields &fields() const { return _f; }

    // Microseconds since the epoch, for ordering.
    qint64 publishedAtKey() const { return key(_f.publishedAt); }
    qint64 savedAtKey() const { return key(_f.savedAt); }

    // The stored object: id, language, title, summary, paragraphs, image, publishedAt, savedAt, in
    // that order.
    OrderedJson toJson() const;

    // Reads one stored object. id, language and title are read as text and the copy is none when any
    // of them is empty; a missing or unreadable time reads as the epoch in local time; times read are
    // converted to UTC. Throws JsonTypeException when `paragraphs` is neither a list nor null.
    static std::optional<OfflineArticle> fromJson(const QJsonObject &object);

    friend bool operator==(const OfflineArticle &a, const OfflineArticle &b) {
        return a._f.id == b._f.id && a._f.language == b._f.language && a._f.title == b._f.title &&
               a._f.summary == b._f.summary && a._f.paragraphs == b._f.paragraphs && a._f.image == b._f.image &&
               a._f.publishedAt == b._f.publishedAt && a._f.savedAt == b._f.savedAt;
    }

private:
    static qint64 key(const IsoDateTime &time) {
        return time.dateTime.toMSecsSinceEpoch() * 1000 + time.microsecond;
    }

    Fields _f;
};

} // namespace quorvane
