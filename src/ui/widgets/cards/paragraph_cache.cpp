#include "ui/widgets/cards/paragraph_cache.h"

namespace quorvane::ui {

namespace {

QString keyOf(const ParagraphSpec &spec, qreal width) {
    QString key = spec.font.key();
    key += QStringLiteral("|%1|%2|%3|%4|%5|%6")
               .arg(spec.lineHeight)
               .arg(spec.maxLines)
               .arg(int(spec.alignment))
               .arg(int(spec.defaultDirection))
               .arg(width);
    for (const TextHighlight &highlight : spec.highlights) {
        key += QStringLiteral("|%1,%2,%3,%4,%5")
                   .arg(highlight.start)
                   .arg(highlight.length)
                   .arg(highlight.background.rgba())
                   .arg(highlight.foreground.rgba())
                   .arg(highlight.weight);
    }
    key += QChar(u'\n');
    key += spec.text;
    return key;
}

} // namespace

ParagraphCache::ParagraphCache(int capacity) : _cache(capacity) {}

std::shared_ptr<const ParagraphLayout> ParagraphCache::layout(const ParagraphSpec &spec, qreal width) const {
    const QString key = keyOf(spec, width);
    if (auto *found = _cache.object(key)) {
        return *found;
    }
    auto layout = std::make_shared<ParagraphLayout>();
    layout->setText(spec.text);
    layout->setFont(spec.font);
    layout->setLineHeight(spec.lineHeight);
    layout->setMaxLines(spec.maxLines);
    layout->setAlignment(spec.alignment);
    layout->setDefaultDirection(spec.defaultDirection);
    layout->setHighlights(spec.highlights);
    layout->layOut(width);
    std::shared_ptr<const ParagraphLayout> shared = std::move(layout);
    _cache.insert(key, new std::shared_ptr<const ParagraphLayout>(shared));
    return shared;
}

} // namespace quorvane::ui
