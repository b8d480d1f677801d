#include "ui/widgets/cards/story_row.h"

#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/cards/highlighted_text.h"
#include "ui/widgets/cards/story_meta.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kThumbRatio = 0.74;
constexpr qreal kThumbRadius = 14;
constexpr qreal kColumnGap = 14;
constexpr qreal kTrailingGap = 8;
constexpr qreal kCategoryGap = 4;
constexpr qreal kSummaryGap = 4;
constexpr qreal kMetaGap = 6;

const StoryMetaLook kMetaLook{false, false, true};

TextStyle categoryStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelMedium, 11, 800); }
TextStyle titleStyle(const UiContext &ui) { return styleOf(ui, TextRole::TitleMedium, 14.5, 700); }
TextStyle summaryStyle(const UiContext &ui) { return ui.textStyle(TextRole::BodySmall); }

} // namespace

StoryRowPainter::StoryRowPainter(CardEnvironment environment, StoryRowLook look)
    : StoryPainter(environment), _look(std::move(look)) {}

void StoryRowPainter::setLook(StoryRowLook look) { _look = std::move(look); }

QPainterPath StoryRowPainter::shape(const QRectF &rect) const {
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    return path;
}

qreal StoryRowPainter::columnWidth(qreal width) const {
    const qreal trailing = _look.trailingWidth > 0 ? _look.trailingWidth + kTrailingGap : 0;
    return std::max<qreal>(40, width - 2 * kPaddingX - _look.thumbWidth - kColumnGap - trailing);
}

std::shared_ptr<const ParagraphLayout> StoryRowPainter::titleLayout(qreal width, const NewsArticle &story,
                                                                    Qt::LayoutDirection direction) const {
    const QString &title = textOf(story).title();
    return paragraph(title, titleStyle(ui()), 2, columnWidth(width), direction,
                     matchHighlights(ui(), title, _look.highlight));
}

std::shared_ptr<const ParagraphLayout> StoryRowPainter::summaryLayout(qreal width, const NewsArticle &story,
                                                                      Qt::LayoutDirection direction) const {
    const QString &summary = textOf(story).summary();
    return paragraph(summary, summaryStyle(ui()), 2, columnWidth(width), direction,
                     matchHighlights(ui(), summary, _look.highlight));
}

qreal StoryRowPainter::columnHeight(qreal width, const NewsArticle &story, Qt::LayoutDirection direction) const {
    qreal height = 0;
    if (_look.showCategory) {
        height += std::ceil(styled(categoryStyle(ui())).height) + kCategoryGap;
    }
    height += titleLayout(width, story, direction)->height();
    if (!textOf(story).summary().isEmpty()) {
        height += kSummaryGap + summaryLayout(width, story, direction)->height();
    }
    return height + kMetaGap + metaHeight(kMetaLook);
}

qreal StoryRowPainter::heightForWidth(qreal width, const NewsArticle &story) const {
    const qreal content = std::max(_look.thumbWidth * kThumbRatio, columnHeight(width, story, ui().layoutDirection()));
    return ceilPixels(content + 2 * kPaddingY);
}

void StoryRowPainter::paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const {
    const L10n l10n = environment().l10n();
    const bool rtl = state.direction == Qt::RightToLeft;
    const AppColors &colors = ui().theme().colors();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintWash(painter, shape(rect), state);

    const qreal thumbHeight = _look.thumbWidth * kThumbRatio;
    const qreal columnTop = rect.top() + kPaddingY;
    const QRectF thumb(rtl ? rect.right() - kPaddingX - _look.thumbWidth : rect.left() + kPaddingX, columnTop,
                       _look.thumbWidth, thumbHeight);
    environment().pictures->paint(painter, thumb, story.imageAsset(), story.imageUrl(), CornerRadii::all(kThumbRadius),
                                  colors.surfaceContainerHighest);

    const qreal width = columnWidth(rect.width());
    const qreal left = rtl ? thumb.left() - kColumnGap - width : thumb.right() + kColumnGap;
    qreal y = columnTop;
    if (_look.showCategory) {
        const StyledFont &category = styled(categoryStyle(ui()));
        const QFont &font = category.font;
        const qreal height = std::ceil(category.height);
        painter->setFont(font);
        painter->setPen(categoryColor(story.category()));
        painter->setLayoutDirection(state.direction);
        painter->drawText(QRectF(left, y, width, height),
                          (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine,
                          l10n.t(story.category().labelKey()));
        y += height + kCategoryGap;
    }
    const auto title = titleLayout(rect.width(), story, state.direction);
    title->draw(painter, QPointF(left, y), colors.ink);
    y += title->height();
    if (!textOf(story).summary().isEmpty()) {
        y += kSummaryGap;
        const auto summary = summaryLayout(rect.width(), story, state.direction);
        summary->draw(painter, QPointF(left, y), colors.muted);
        y += summary->height();
    }
    y += kMetaGap;
    paintMeta(painter, QRectF(left, y, width, metaHeight(kMetaLook)), story, kMetaLook,
              state.direction, l10n);
    painter->restore();
}

StoryRow::StoryRow(const ScreenServices &services, NewsArticle story, std::function<void()> onTap, StoryRowLook look,
                   QWidget *trailing, QWidget *parent)
    : StoryWidget(services, std::move(story), std::move(onTap), parent), _trailing(trailing) {
    if (_trailing) {
        _trailing->setParent(this);
        look.trailingWidth = _trailing->sizeHint().width();
    }
    setPainter(std::make_unique<StoryRowPainter>(environment(), std::move(look)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    placeTrailing();
}

const StoryRowPainter &StoryRow::rowPainter() const { return static_cast<const StoryRowPainter &>(storyPainter()); }

StoryRowPainter &StoryRow::painter() { return const_cast<StoryRowPainter &>(rowPainter()); }

void StoryRow::setHighlight(const QString &query) {
    StoryRowLook look = rowPainter().look();
    look.highlight = query;
    painter().setLook(std::move(look));
    updateGeometry();
    update();
}

void StoryRow::resizeEvent(QResizeEvent *event) {
    StoryWidget::resizeEvent(event);
    placeTrailing();
}

void StoryRow::changeEvent(QEvent *event) {
    StoryWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeTrailing();
    }
}

void StoryRow::placeTrailing() {
    if (!_trailing) {
        return;
    }
    const QSize size = _trailing->sizeHint();
    const int x = layoutDirection() == Qt::RightToLeft ? int(StoryRowPainter::kPaddingX)
                                                       : width() - int(StoryRowPainter::kPaddingX) - size.width();
    _trailing->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
    _trailing->show();
}

} // namespace quorvane::ui
