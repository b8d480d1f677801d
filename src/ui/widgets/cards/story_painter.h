#pragma once

#include "core/l10n/l10n.h"
#include "core/models/news.h"
#include "core/theme/text_styles.h"
#include "ui/widgets/cards/paragraph_cache.h"
#include "ui/widgets/cards/sprite_cache.h"
#include "ui/widgets/cards/story_meta.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QHash>

#include <tuple>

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
    // Forgets the laid-out paragraphs and drawn sprites (the language, theme or text scale changed).
    void clearCache() const;

protected:
    const UiContext &ui() const { return *_environment.ui; }
    const ArticleText &textOf(const NewsArticle &story) const;
    // A paragraph in `style` aligned to the start of `direction`, laid out `width` wide.
    std::shared_ptr<const ParagraphLayout> paragraph(const QString &text, const TextStyle &style, int maxLines,
                                                     qreal width, Qt::LayoutDirection direction,
                                                     QList<TextHighlight> highlights = {}) const;
    // Draws the hover and press wash of `state` over `shape`.
    void paintWash(QPainter *painter, const QPainterPath &shape, const CardState &state) const;

    // A text style's font in the interface language at the reader's scale, with its line height and
    // the font's own height, made once per look.
    struct StyledFont {
        QFont font;
        qreal lineHeight = 0;
        qreal height = 0;
    };
    const StyledFont &styled(const TextStyle &style) const;
    qreal metaHeight(const StoryMetaLook &look) const;

    // The pieces every card repeats, drawn through the sprite cache.
    // A rounded card's ground in the card colour (the frame's line comes separately, over the picture);
    // without `topCorners` the top edge is straight (the ground below a picture).
    void paintCardGround(QPainter *painter, const QRectF &rect, qreal radius, bool topCorners = true) const;
    void paintCardLine(QPainter *painter, const QRectF &rect, qreal radius) const;
    QSizeF pillSize(const TagPillLook &look) const;
    void paintPill(QPainter *painter, const QPointF &topLeft, const TagPillLook &look, Qt::LayoutDirection direction) const;
    void paintMeta(QPainter *painter, const QRectF &rect, const NewsArticle &story, const StoryMetaLook &look,
                   Qt::LayoutDirection direction, const L10n &l10n) const;
    // A sprite of the painter's own; `key` need not name the theme, language or text scale.
    void paintSprite(QPainter *painter, const QPointF &topLeft, const QString &key, const QSizeF &size,
                     const std::function<void(QPainter *)> &draw) const;

private:
    // Names the theme, language and text scale in sprite and font keys; a change of any of them
    // starts new keys, so stale entries are never used.
    const QString &lookKey() const;
    void paintCorners(QPainter *painter, const QRectF &rect, qreal radius, bool line, bool topCorners = true) const;

    CardEnvironment _environment;
    ParagraphCache _paragraphs;
    SpriteCache _sprites;
    mutable QHash<QString, QSizeF> _pillSizes;
    mutable QHash<QString, StyledFont> _fonts;
    mutable QString _lookKey;
    mutable std::tuple<bool, int, qreal> _lookKeyFor{false, -1, 0};
};

// Rounds a pixel length up, as card heights are.
qreal ceilPixels(qreal value);
// `rect` with its edges on whole pixels: the cards' straight edges are drawn as plain fills.
QRectF snapped(const QRectF &rect);

} // namespace quorvane::ui
