#include "ui/widgets/cards/highlighted_text.h"

#include "core/theme/story_colors.h"
#include "ui/ui_context.h"

namespace quorvane::ui {

QList<TextMatch> findMatches(const QString &text, const QString &query) {
    const QString needle = query.trimmed();
    QList<TextMatch> matches;
    if (needle.isEmpty()) {
        return matches;
    }
    qsizetype from = 0;
    while (from <= text.size() - needle.size()) {
        const qsizetype at = text.indexOf(needle, from, Qt::CaseInsensitive);
        if (at < 0) {
            break;
        }
        matches.append({int(at), int(needle.size())});
        from = at + needle.size();
    }
    return matches;
}

QList<TextHighlight> matchHighlights(const UiContext &ui, const QString &text, const QString &query) {
    QList<TextHighlight> highlights;
    const bool dark = ui.theme().isDark();
    const QColor accent = ui.theme().colors().accent;
    QColor tint = accent;
    tint.setAlphaF(dark ? 0.22 : 0.08);
    // The accent itself is too dark to read on dark cards: its lighter tone marks the match there.
    const QColor mark = dark ? QColor::fromRgba(brand::accentLight) : accent;
    for (const TextMatch &match : findMatches(text, query)) {
        highlights.append({match.start, match.length, tint, mark, 800});
    }
    return highlights;
}

HighlightedText::HighlightedText(UiContext *context, TextRole role, const QString &text, const QString &query,
                                 int maxLines, QWidget *parent)
    : TextView(context, role, text, parent), _context(context), _query(query) {
    setMaxLines(maxLines);
    rehighlight();
    connect(context, &UiContext::changed, this, &HighlightedText::rehighlight);
}

void HighlightedText::setText(const QString &text) {
    TextView::setText(text);
    rehighlight();
}

void HighlightedText::setQuery(const QString &query) {
    _query = query;
    rehighlight();
}

void HighlightedText::rehighlight() { setHighlights(matchHighlights(*_context, text(), _query)); }

} // namespace quorvane::ui
