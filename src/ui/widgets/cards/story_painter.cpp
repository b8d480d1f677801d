#include "ui/widgets/cards/story_painter.h"

#include "core/state/app_state.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/ink_ripple.h"

#include <cmath>

namespace quorvane::ui {

L10n CardEnvironment::l10n() const {
    return L10n(ui->language(), state ? std::shared_ptr<const platform::Clock>(state->platform().clock) : nullptr);
}

StoryPainter::StoryPainter(CardEnvironment environment) : _environment(environment) {}

StoryPainter::~StoryPainter() = default;

QPainterPath StoryPainter::shape(const QRectF &rect) const {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QColor StoryPainter::inkColor() const {
    QColor ink = ui().theme().colors().ink;
    ink.setAlphaF(0.08);
    return ink;
}

const ArticleText &StoryPainter::textOf(const NewsArticle &story) const { return story.textFor(ui().language()); }

std::shared_ptr<const ParagraphLayout> StoryPainter::paragraph(const QString &text, const TextStyle &style, int maxLines,
                                                               qreal width, Qt::LayoutDirection direction,
                                                               QList<TextHighlight> highlights) const {
    ParagraphSpec spec;
    spec.text = text;
    spec.font = fontOf(ui(), style);
    spec.lineHeight = lineHeightOf(ui(), style);
    spec.maxLines = maxLines;
    // Text keeps to the start edge of the card, whatever script it is in.
    spec.alignment = (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    spec.defaultDirection = direction;
    spec.highlights = std::move(highlights);
    return _paragraphs.layout(spec, std::max<qreal>(width, 1));
}

void StoryPainter::paintWash(QPainter *painter, const QPainterPath &shape, const CardState &state) const {
    const qreal strength = state.pressed ? 1.6 : (state.focused ? 1.0 : (state.hovered ? 0.7 : 0));
    if (strength > 0) {
        QColor wash = inkColor();
        wash.setAlphaF(std::min<qreal>(1, wash.alphaF() * strength));
        paintInkWash(painter, shape, wash, 1);
    }
}

qreal ceilPixels(qreal value) { return std::ceil(value - 1e-6); }

} // namespace quorvane::ui
