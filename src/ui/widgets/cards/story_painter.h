#pragma once

#include "core/l10n/l10n.h"
#include "core/models/news.h"
#include "core/theme/text_styles.h"
#include "ui/widgets/cards/paragraph_cache.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <memory>

class QPainter;

namespace quorvane {
class AppState;
}

namespace quorvane::ui {

class StoryPictures;
class UiContext;

// What story cards paint with: the UI context, the state (for the clock behind "5 minutes ago"; none
// uses the system clock) and the pictures of the view that shows them.
struct CardEnvironment {
    UiContext *ui = nullptr;
    const AppState *state = nullptr;
    StoryPictures *pictures = nullptr;

    // The interface texts in the language of `ui`.
    L10n l10n() const;
};

// How a card is shown at the moment of painting.
struct CardState {
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool hovered = false; // a faint wash (painted lists; widgets draw their own ink)
    bool pressed = false; // a stronger wash
    bool focused = false;
    bool offline = false; // the story is saved for offline reading (StoryCard shows a badge)
    int position = 0;     // 0-based place in its list (TrendingRow shows it as the rank)
};

// Paints one kind of story card into a rectangle: the one drawing both a card widget and the rows of a
// painted list use. Painters are cheap to call; they keep the paragraphs they laid out.
class StoryPainter {
public:
    explicit StoryPainter(CardEnvironment environment);
    virtual ~StoryPainter();
    StoryPainter(const StoryPainter &) = delete;
    StoryPainter &operator=(const StoryPainter &) = delete;

    // The height the card takes at `width` when nothing else bounds it.
    virtual qreal heightForWidth(qreal width, const NewsArticle &story) const = 0;
    virtual void paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const = 0;
    // The card's outline in `rect`: the ink of a press stays inside it.
    virtual QPainterPath shape(const QRectF &rect) const;
    // The colour of hover and press ink over the card.
    virtual QColor inkColor() const;

    const CardEnvironment &environment() const { return _environment; }
    // Forgets the laid-out paragraphs (the language, theme or text scale changed).
    void clearCache() const { _paragraphs.clear(); }

protected:
    const UiContext &ui() const { return *_environment.ui; }
    const ArticleText &textOf(const NewsArticle &story) const;
    // A paragraph in `style` aligned to the start of `direction`, laid out `width` wide.
    std::shared_ptr<const ParagraphLayout> paragraph(const QString &text, const TextStyle &style, int maxLines,
                                                     qreal width, Qt::LayoutDirection direction,
                                                     QList<TextHighlight> highlights = {}) const;
    // Draws the hover and press wash of `state` over `shape`.
    void paintWash(QPainter *painter, const QPainterPath &shape, const CardState &state) const;

private:
    CardEnvironment _environment;
    ParagraphCache _paragraphs;
};

// Rounds a pixel length up, as card heights are.
qreal ceilPixels(qreal value);

} // namespace quorvane::ui
