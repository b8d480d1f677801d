#include "core/services/keyword_finder.h"

#include "core/services/keyword_terms.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace quorvane {

namespace {

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

bool isAsciiLetterOrDigit(QChar c) { return isAsciiLetter(c) || (c.unicode() >= u'0' && c.unicode() <= u'9'); }

QStringList buildSearchOrder() {
    QStringList terms;
    for (const KeywordCategory &category : keywordTable()) {
        for (const QString &term : category.terms) {
            if (term.trimmed().size() >= 2) {
                terms.append(term);
            }
        }
    }
    std::stable_sort(terms.begin(), terms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return terms;
}

// A Latin-script term must not continue a longer word or number on either side.
bool standsAsWord(QStringView text, qsizetype start, qsizetype end) {
    if (start > 0 && isAsciiLetterOrDigit(text[start - 1])) {
        return false;
    }
    return end >= text.size() || !isAsciiLetterOrDigit(text[end]);
}

} // namespace

const QStringList &keywordSearchOrder() {
    static const QStringList order = buildSearchOrder();
    return order;
}

QList<KeywordHit> findKeywordHits(QStringView text) {
    QList<KeywordHit> hits;
    if (text.isEmpty()) {
        return hits;
    }
    std::vector<bool> taken(std::size_t(text.size()), false);
    // Most terms cannot occur at all: their first character is not in the text. A bitmap of the
    // text's code units (hashed to 4096 bits) rules most of them out without a search.
    std::bitset<4096> present;
    for (const QChar c : text) {
        present.set(c.unicode() % 4096);
    }
    for (const QString &term : keywordSearchOrder()) {
        if (!present.test(term.front().unicode() % 4096)) {
            continue;
        }
        const bool latin = isAsciiLetter(term.front()) && isAsciiLetter(term.back());
        qsizetype from = 0;
        while (true) {
            const qsizetype start = text.indexOf(term, from, Qt::CaseSensitive);
            if (start < 0) {
                break;
            }
            const qsizetype end = start + term.size();
            from = end;
            const bool free = std::none_of(taken.begin() + start, taken.begin() + end, [](bool t) { return t; });
            if (!free || (latin && !standsAsWord(text, start, end))) {
                continue;
            }
            std::fill(taken.begin() + start, taken.begin() + end, true);
            hits.append({int(start), int(end), term});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const KeywordHit &a, const KeywordHit &b) { return a.start < b.start; });
    return hits;
}

} // namespace quorvane
