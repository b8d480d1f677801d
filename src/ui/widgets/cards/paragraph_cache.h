#pragma once

#include "ui/text/paragraph_layout.h"

#include <QCache>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>

namespace quorvane::ui {

// What a paragraph of a painted card is: its text and how it is set.
struct ParagraphSpec {
    QString text;
    QFont font;
    qreal lineHeight = 0;
    int maxLines = 0;
    Qt::Alignment alignment = Qt::AlignLeading;
    Qt::LayoutDirection defaultDirection = Qt::LeftToRight;
    QList<TextHighlight> highlights;
};

// Paragraphs laid out once and kept, most recently used first: painted lists lay out each visible
// card's title and summary once per width instead of on every paint.
class ParagraphCache {
public:
    explicit ParagraphCache(int capacity = 600);

    std::shared_ptr<const ParagraphLayout> layout(const ParagraphSpec &spec, qreal width) const;
    void clear() const { _cache.clear(); }

private:
    mutable QCache<QString, std::shared_ptr<const ParagraphLayout>> _cache;
};

} // namespace quorvane::ui
