#include "ui/widgets/cards/trending_row.h"

#include "core/theme/story_colors.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPaddingX = 6;
constexpr qreal kPaddingY = 8;
constexpr qreal kRankSlot = 30;
constexpr qreal kGap = 10;
constexpr QSizeF kThumb{58, 46};
constexpr qreal kThumbRadius = 10;
constexpr qreal kRadius = 14;
constexpr qreal kLineGap = 4;

TextStyle rankStyle(const UiContext &ui) { return styleOf(ui, TextRole::HeadlineSmall, 20, 900); }
TextStyle titleStyle(const UiContext &ui) { return styleOf(ui, TextRole::TitleMedium, 14, 700); }
TextStyle detailStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelMedium, 11.5, 500); }

} // namespace

TrendingRowPainter::TrendingRowPainter(CardEnvironment environment) : StoryPainter(environment) {}

QColor TrendingRowPainter::rankColor(const UiContext &ui, int rank) {
    switch (rank) {
    case 0:
        return QColor::fromRgba(brand::rankFirst);
    case 1:
        return QColor::fromRgba(brand::rankSecond);
    case 2:
        return QColor::fromRgba(brand::rankThird);
    default:
        return ui.theme().colors().muted;
    }
}

QPainterPath TrendingRowPainter::shape(const QRectF &rect) const {
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    return path;
}

qreal TrendingRowPainter::columnWidth(qreal width) const {
    return std::max<qreal>(40, width - 2 * kPaddingX - kRankSlot - kGap - kThumb.width() - kGap);
}

qreal TrendingRowPainter::heightForWidth(qreal width, const NewsArticle &story) const {
    const auto title = paragraph(textOf(story).title(), titleStyle(ui()), 2, columnWidth(width), ui().layoutDirection());
    const qreal detail = std::ceil(QFontMetricsF(fontOf(ui(), detailStyle(ui()))).height());
    return ceilPixels(std::max(kThumb.height(), title->height() + kLineGap + detail) + 2 * kPaddingY);
}

void TrendingRowPainter::paint(QPainter *painter, const QRectF &rect, const NewsArticle &story,
                               const CardState &state) const {
    const int rank = state.position;
    const L10n l10n = environment().l10n();
    const bool rtl = state.direction == Qt::RightToLeft;
    const AppColors &colors = ui().theme().colors();
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setLayoutDirection(state.direction);
    paintWash(painter, shape(rect), state);

    // The slots from the leading edge: rank, column, thumbnail.
    const qreal width = columnWidth(rect.width());
    const auto slot = [&](qreal offset, qreal slotWidth) {
        return rtl ? rect.right() - kPaddingX - offset - slotWidth : rect.left() + kPaddingX + offset;
    };
    const qreal rankX = slot(0, kRankSlot);
    const qreal columnX = slot(kRankSlot + kGap, width);
    const qreal thumbX = slot(kRankSlot + kGap + width + kGap, kThumb.width());

    const auto title = paragraph(textOf(story).title(), titleStyle(ui()), 2, width, state.direction);
    const QFont detailFont = fontOf(ui(), detailStyle(ui()));
    const qreal detailHeight = std::ceil(QFontMetricsF(detailFont).height());
    const qreal columnHeight = title->height() + kLineGap + detailHeight;
    const qreal contentHeight = rect.height() - 2 * kPaddingY;
    const qreal columnTop = rect.top() + kPaddingY + std::max<qreal>(0, (contentHeight - columnHeight) / 2);

    QFont rankFont = fontOf(ui(), rankStyle(ui()));
    rankFont.setItalic(true);
    painter->setFont(rankFont);
    painter->setPen(rankColor(ui(), rank));
    painter->drawText(QRectF(rankX, rect.top(), kRankSlot, rect.height()), Qt::AlignCenter | Qt::TextSingleLine,
                      QString::number(rank + 1));

    title->draw(painter, QPointF(columnX, columnTop), colors.ink);
    painter->setFont(detailFont);
    painter->setPen(colors.muted);
    const QString detail = l10n.t(story.category().labelKey()) + QStringLiteral(" · ") + l10n.timeAgo(story.publishedAt());
    const QRectF detailBox(columnX, columnTop + title->height() + kLineGap, width, detailHeight);
    painter->drawText(detailBox, start | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetricsF(detailFont).elidedText(detail, Qt::ElideRight, width));

    const QRectF thumb(thumbX, rect.center().y() - kThumb.height() / 2, kThumb.width(), kThumb.height());
    environment().pictures->paint(painter, thumb, story.imageAsset(), story.imageUrl(), CornerRadii::all(kThumbRadius),
                                  colors.surfaceContainerHighest);
    painter->restore();
}

TrendingRow::TrendingRow(const ScreenServices &services, int rank, NewsArticle story, std::function<void()> onTap,
                         QWidget *parent)
    : StoryWidget(services, std::move(story), std::move(onTap), parent), _rank(rank) {
    setPainter(std::make_unique<TrendingRowPainter>(environment()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TrendingRow::setRank(int rank) {
    _rank = rank;
    update();
}

CardState TrendingRow::cardState() const {
    CardState state = StoryWidget::cardState();
    state.position = _rank;
    return state;
}

} // namespace quorvane::ui
