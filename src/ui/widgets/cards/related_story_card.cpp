#include "ui/widgets/cards/related_story_card.h"

#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPadding = 12;
constexpr qreal kLineGap = 6;

TextStyle titleStyle(const UiContext &ui) { return styleOf(ui, TextRole::TitleMedium, 14, 700); }
TextStyle timeStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelMedium, 11.5, 500); }

} // namespace

RelatedStoryCardPainter::RelatedStoryCardPainter(CardEnvironment environment) : StoryPainter(environment) {}

QPainterPath RelatedStoryCardPainter::shape(const QRectF &rect) const {
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    return path;
}

qreal RelatedStoryCardPainter::heightForWidth(qreal width, const NewsArticle &story) const {
    const auto title = paragraph(textOf(story).title(), titleStyle(ui()), 2, width - 2 * kPadding, ui().layoutDirection());
    const qreal time = std::ceil(QFontMetricsF(fontOf(ui(), timeStyle(ui()))).height());
    return ceilPixels(width * 9 / 16 + kPadding + title->height() + kLineGap + time + kPadding);
}

void RelatedStoryCardPainter::paint(QPainter *painter, const QRectF &cell, const NewsArticle &story,
                                    const CardState &state) const {
    const QRectF rect = snapped(cell);
    const AppColors &colors = ui().theme().colors();
    const bool rtl = state.direction == Qt::RightToLeft;
    const QPainterPath outline = shape(rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(state.direction);
    paintCardGround(painter, rect, kRadius);

    const QRectF picture(rect.topLeft(), QSizeF(rect.width(), std::min(rect.width() * 9 / 16, rect.height())));
    environment().pictures->paint(painter, picture, story.imageAsset(), story.imageUrl(), CornerRadii::top(kRadius),
                                  colors.surfaceContainerHighest);

    painter->save();
    painter->setClipRect(rect.adjusted(0, 0, 0, -1), Qt::IntersectClip);
    const qreal left = rect.left() + kPadding;
    const qreal width = rect.width() - 2 * kPadding;
    qreal y = picture.bottom() + kPadding;
    const auto title = paragraph(textOf(story).title(),
                                 titleStyle(ui()), 2, width, state.direction);
    title->draw(painter, QPointF(left, y), colors.ink);
    y += title->height() + kLineGap;
    const QFont timeFont = fontOf(ui(), timeStyle(ui()));
    painter->setFont(timeFont);
    painter->setPen(colors.muted);
    painter->drawText(QRectF(left, y, width, std::ceil(QFontMetricsF(timeFont).height())),
                      (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine,
                      environment().l10n().timeAgo(story.publishedAt()));
    painter->restore();

    paintCardLine(painter, rect, kRadius);
    paintWash(painter, outline, state);
    painter->restore();
}

RelatedStoryCard::RelatedStoryCard(const ScreenServices &services, NewsArticle story, std::function<void()> onTap,
                                   QWidget *parent)
    : StoryWidget(services, std::move(story), std::move(onTap), parent) {
    setPainter(std::make_unique<RelatedStoryCardPainter>(environment()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFixedWidth(int(RelatedStoryCardPainter::kWidth));
}

} // namespace quorvane::ui
