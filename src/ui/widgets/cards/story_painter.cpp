#include "ui/widgets/cards/story_painter.h"

#include "core/state/app_state.h"

#include <QFontMetricsF>
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/ink_ripple.h"

#include <QPainter>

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
    const StyledFont &font = styled(style);
    spec.font = font.font;
    spec.lineHeight = font.lineHeight;
    spec.maxLines = maxLines;
    // Text keeps to the start edge of the card, whatever script it is in.
    spec.alignment = (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    spec.defaultDirection = direction;
    spec.highlights = std::move(highlights);
    return _paragraphs.layout(spec, std::max<qreal>(width, 1));
}

void StoryPainter::clearCache() const {
    _paragraphs.clear();
    _sprites.clear();
    _pillSizes.clear();
    _fonts.clear();
}

const QString &StoryPainter::lookKey() const {
    const std::tuple<bool, int, qreal> look{ui().theme().isDark(), ui().language().index(), ui().textScale()};
    if (look != _lookKeyFor || _lookKey.isEmpty()) {
        _lookKeyFor = look;
        _lookKey = QStringLiteral("%1|%2|%3|").arg(ui().theme().isDark() ? 'd' : 'l').arg(ui().language().code()).arg(ui().textScale());
        // Sizes and fonts of the old look are of no more use.
        _pillSizes.clear();
        _fonts.clear();
    }
    return _lookKey;
}

const StoryPainter::StyledFont &StoryPainter::styled(const TextStyle &style) const {
    const QString key = lookKey() + QStringLiteral("%1|%2|%3|%4").arg(style.size).arg(style.weight).arg(style.letterSpacing).arg(style.height.value_or(0));
    auto found = _fonts.constFind(key);
    if (found == _fonts.constEnd()) {
        StyledFont made;
        made.font = fontOf(ui(), style);
        made.lineHeight = lineHeightOf(ui(), style);
        made.height = QFontMetricsF(made.font).height();
        found = _fonts.insert(key, made);
    }
    return *found;
}

qreal StoryPainter::metaHeight(const StoryMetaLook &look) const {
    const QString key = lookKey() + QStringLiteral("meta-height|%1").arg(look.compact);
    auto found = _pillSizes.constFind(key);
    if (found == _pillSizes.constEnd()) {
        found = _pillSizes.insert(key, QSizeF(0, StoryMetaPainter::height(ui(), look)));
    }
    return found->height();
}

void StoryPainter::paintSprite(QPainter *painter, const QPointF &topLeft, const QString &key, const QSizeF &size,
                               const std::function<void(QPainter *)> &draw) const {
    _sprites.draw(painter, topLeft, lookKey() + key, size, draw);
}

// A rounded card is drawn in nine pieces: straight parts as plain fills, the four corners as small
// sprites. (Blitting a whole card-sized sprite costs more: the raster engine hands large blits to its
// thread pool.)
void StoryPainter::paintCorners(QPainter *painter, const QRectF &rect, qreal radius, bool line, bool topCorners) const {
    const QSizeF corner(radius, radius);
    const QColor color = line ? ui().theme().colors().line : ui().theme().card().color;
    const QPointF origins[4] = {rect.topLeft(), QPointF(rect.right() - radius, rect.top()),
                                QPointF(rect.right() - radius, rect.bottom() - radius), QPointF(rect.left(), rect.bottom() - radius)};
    for (int which = topCorners ? 0 : 2; which < 4; ++which) {
        const QString key = QStringLiteral("corner|%1|%2|%3").arg(line).arg(radius).arg(which);
        paintSprite(painter, origins[which], key, corner, [radius, which, line, color](QPainter *p) {
            // The whole rounded square, placed so that this corner's quarter falls on the sprite.
            const qreal dx = (which == 1 || which == 2) ? -radius : 0;
            const qreal dy = (which == 2 || which == 3) ? -radius : 0;
            const QRectF square(dx, dy, 2 * radius, 2 * radius);
            if (line) {
                p->setPen(QPen(color, 1));
                p->setBrush(Qt::NoBrush);
                p->drawRoundedRect(square.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
            } else {
                p->setPen(Qt::NoPen);
                p->setBrush(color);
                p->drawRoundedRect(square, radius, radius);
            }
        });
    }
}

void StoryPainter::paintCardGround(QPainter *painter, const QRectF &rect, qreal radius, bool topCorners) const {
    const QColor color = ui().theme().card().color;
    const qreal top = topCorners ? radius : 0;
    painter->fillRect(QRectF(rect.left() + radius, rect.top(), rect.width() - 2 * radius, rect.height()), color);
    painter->fillRect(QRectF(rect.left(), rect.top() + top, radius, rect.height() - top - radius), color);
    painter->fillRect(QRectF(rect.right() - radius, rect.top() + top, radius, rect.height() - top - radius), color);
    paintCorners(painter, rect, radius, false, topCorners);
}

void StoryPainter::paintCardLine(QPainter *painter, const QRectF &rect, qreal radius) const {
    const QColor color = ui().theme().colors().line;
    painter->fillRect(QRectF(rect.left() + radius, rect.top(), rect.width() - 2 * radius, 1), color);
    painter->fillRect(QRectF(rect.left() + radius, rect.bottom() - 1, rect.width() - 2 * radius, 1), color);
    painter->fillRect(QRectF(rect.left(), rect.top() + radius, 1, rect.height() - 2 * radius), color);
    painter->fillRect(QRectF(rect.right() - 1, rect.top() + radius, 1, rect.height() - 2 * radius), color);
    paintCorners(painter, rect, radius, true);
}

QRectF snapped(const QRectF &rect) {
    const qreal left = std::round(rect.left());
    const qreal top = std::round(rect.top());
    return QRectF(left, top, std::round(rect.right()) - left, std::round(rect.bottom()) - top);
}

namespace {

QString pillKey(const TagPillLook &look, Qt::LayoutDirection direction) {
    return QStringLiteral("pill|%1|%2|%3|%4|").arg(look.color.rgba()).arg(look.filled).arg(look.icon).arg(int(direction)) +
           look.label;
}

} // namespace

QSizeF StoryPainter::pillSize(const TagPillLook &look) const {
    const QString key = pillKey(look, Qt::LeftToRight);
    auto found = _pillSizes.constFind(key);
    if (found == _pillSizes.constEnd()) {
        found = _pillSizes.insert(key, TagPillPainter::size(ui(), look));
    }
    return *found;
}

void StoryPainter::paintPill(QPainter *painter, const QPointF &topLeft, const TagPillLook &look,
                             Qt::LayoutDirection direction) const {
    const QSizeF size = pillSize(look);
    paintSprite(painter, topLeft, pillKey(look, direction), size, [this, &look, size, direction](QPainter *p) {
        TagPillPainter::paint(p, QRectF(QPointF(0, 0), size), ui(), look, direction);
    });
}

void StoryPainter::paintMeta(QPainter *painter, const QRectF &rect, const NewsArticle &story, const StoryMetaLook &look,
                             Qt::LayoutDirection direction, const L10n &l10n) const {
    const QString key = QStringLiteral("meta|%1%2%3|%4|").arg(look.light).arg(look.showSource).arg(look.compact).arg(int(direction)) +
                        l10n.timeAgo(story.publishedAt()) + QChar(u'\n') + (look.showSource ? story.source() : QString());
    paintSprite(painter, rect.topLeft(), key, rect.size(), [&](QPainter *p) {
        StoryMetaPainter::paint(p, QRectF(QPointF(0, 0), rect.size()), ui(), l10n, story, look, direction);
    });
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
