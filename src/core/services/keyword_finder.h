#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quorvane {

// One known name found in a paragraph: [start, end) in UTF-16 code units of the searched text.
struct KeywordHit {
    int start = 0;
    int end = 0;
    QString keyword;

    friend bool operator==(const KeywordHit &, const KeywordHit &) = default;
};

// The places in `text` where a term of the built-in keyword table occurs, sorted by start and never
// overlapping. Longer terms win over shorter ones inside them ("中国移动" is one hit, not "中国" as well).
// Terms written in Latin letters only count as whole words: no ASCII letter or digit may stand directly
// before or after them. Matching is case-sensitive. Pure and offline.
QList<KeywordHit> findKeywordHits(QStringView text);

// Every term of the table that the finder looks for, longest first (ties keep the table's order).
const QStringList &keywordSearchOrder();

} // namespace quorvane
