#pragma once

#include "core/models/offline_article.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvane {

// The pure list operations over offline copies and the record they are stored as:
//   {"version":1,"articles":[{copy},…]}   (no blanks, copies newest publication first)
// The store keeps at most `limit` copies; it holds no other state.
class OfflineStore {
public:
    static constexpr int defaultLimit = 20;

    explicit OfflineStore(int limit = defaultLimit) : _limit(limit) {}
    int limit() const { return _limit; }

    // The copies of a stored record. No text, a blank text, a text that is not a JSON object, an
    // "articles" that is neither a list nor null, or a copy whose "paragraphs" is not a list: the empty
    // list for the whole text. Elements that are not objects and nameless copies are skipped.
    QList<OfflineArticle> decode(const std::optional<QString> &text) const;
    QString encode(const QList<OfflineArticle> &copies) const;

    // The copies of `language` from `stored` then `added`, one per id: a later copy replaces an earlier
    // one only when saved strictly later, keeping the earlier one's place; then newest publication first
    // (ties keep their order), at most `limit`.
    QList<OfflineArticle> merge(const QList<OfflineArticle> &stored, const QList<OfflineArticle> &added,
                                const QString &language) const;

    static bool contains(const QList<OfflineArticle> &copies, const QString &id, const QString &language);
    // The copies without the ones that have both that id and that language, the others in their order.
    static QList<OfflineArticle> remove(const QList<OfflineArticle> &copies, const QString &id, const QString &language);

private:
    int _limit;
};

} // namespace quorvane
