#include "ui/widgets/cards/story_meta.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/cards/story_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr QStringView kClock = u"schedule";
constexpr QStringView kSeparator = u" · ";

TextStyle metaStyle(const UiContext &ui, const StoryMetaLook &look) {
    return styleOf(ui, TextRole::LabelMedium, look.compact ? 10.5 : 11.5, 500);
}

// The direction of `text` by its first strong character; `fallback` when it has none.
Qt::LayoutDirection textDirection(const QString &text, Qt::LayoutDirection fallback) {
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return fallback;
}

qreal clockSize(const StoryMetaLook &look) { return look.compact ? 11.5 : 13; }
constexpr qreal kClockGap = 4;

QColor metaColor(const UiContext &ui, const StoryMetaLook &look) {
    if (look.light) {
        QColor white(Qt::white);
        white.setAlphaF(0.7);
        return white;
    }
    return ui.theme().colors().muted;
}

} // namespace

StoryMetaPainter::Line StoryMetaPainter::layOut(const UiContext &ui, const L10n &l10n, const NewsArticle &story,
                                                const StoryMetaLook &look, qreal width) {
    Line line{l10n.timeAgo(story.publishedAt()), {}};
    if (look.showSource && !story.source().isEmpty()) {
        const QFontMetricsF metrics(fontOf(ui, metaStyle(ui, look)));
        const qreal used = clockSize(look) + kClockGap + metrics.horizontalAdvance(line.time) +
                           metrics.horizontalAdvance(kSeparator.toString());
        const qreal left = width - used;
        if (left > metrics.horizontalAdvance(QChar(0x2026))) {
            line.source = metrics.elidedText(story.source().simplified(), Qt::ElideRight, left);
        }
    }
    return line;
}

qreal StoryMetaPainter::height(const UiContext &ui, const StoryMetaLook &look) {
    const QFontMetricsF metrics(fontOf(ui, metaStyle(ui, look)));
    return std::ceil(std::max(metrics.height(), clockSize(look)));
}

void StoryMetaPainter::paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const L10n &l10n,
                             const NewsArticle &story, const StoryMetaLook &look, Qt::LayoutDirection direction) {
    const Line line = layOut(ui, l10n, story, look, rect.width());
    const QFont font = fontOf(ui, metaStyle(ui, look));
    const QFontMetricsF metrics(font);
    const QColor color = metaColor(ui, look);
    const bool rtl = direction == Qt::RightToLeft;
    const qreal middle = rect.center().y();
    // Pieces go from the leading edge: `advance` gives the next piece's box of `width`.
    qreal edge = rtl ? rect.right() : rect.left();
    const auto advance = [&](qreal width) {
        const QRectF box(rtl ? edge - width : edge, rect.top(), width, rect.height());
        edge += rtl ? -width : width;
        return box;
    };

    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    const qreal clock = clockSize(look);
    const QRectF clockBox = advance(clock);
    IconPainter::paint(painter, QRectF(clockBox.x(), middle - clock / 2, clock, clock), kClock, color);
    advance(kClockGap);

    painter->setFont(font);
    painter->setPen(color);
    // Each piece is its own run, so a source in another script than the interface keeps its own
    // reading order and its ellipsis at its own end.
    const Qt::Alignment leading = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const int flags = int(leading) | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setLayoutDirection(direction);
    painter->drawText(advance(metrics.horizontalAdvance(line.time) + 1), flags, line.time);
    if (!line.source.isEmpty()) {
        const QString separator = kSeparator.toString();
        painter->drawText(advance(metrics.horizontalAdvance(separator)), flags, separator);
        painter->setLayoutDirection(textDirection(line.source, direction));
        painter->drawText(advance(metrics.horizontalAdvance(line.source) + 1), flags, line.source);
    }
    painter->restore();
}

StoryMeta::StoryMeta(UiContext *context, const AppState *state, NewsArticle story, StoryMetaLook look, QWidget *parent)
    : QWidget(parent), _context(context), _state(state), _story(std::move(story)), _look(look) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _context->follow(this);
}

void StoryMeta::setStory(NewsArticle story) {
    _story = std::move(story);
    updateGeometry();
    update();
}

L10n StoryMeta::l10n() const { return CardEnvironment{_context, _state, nullptr}.l10n(); }

QSize StoryMeta::sizeHint() const {
    const QFontMetricsF metrics(fontOf(*_context, metaStyle(*_context, _look)));
    const StoryMetaPainter::Line line = StoryMetaPainter::layOut(*_context, l10n(), _story, _look, 1e6);
    qreal width = clockSize(_look) + kClockGap + metrics.horizontalAdvance(line.time);
    if (!line.source.isEmpty()) {
        width += metrics.horizontalAdvance(kSeparator.toString() + line.source);
    }
    return {int(std::ceil(width)) + 1, int(StoryMetaPainter::height(*_context, _look))};
}

QSize StoryMeta::minimumSizeHint() const {
    const QFontMetricsF metrics(fontOf(*_context, metaStyle(*_context, _look)));
    const qreal width = clockSize(_look) + kClockGap + metrics.horizontalAdvance(l10n().timeAgo(_story.publishedAt()));
    return {int(std::ceil(width)) + 1, int(StoryMetaPainter::height(*_context, _look))};
}

void StoryMeta::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    StoryMetaPainter::paint(&painter, QRectF(rect()), *_context, l10n(), _story, _look, layoutDirection());
}

} // namespace quorvane::ui
