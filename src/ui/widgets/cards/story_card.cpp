#include "ui/widgets/cards/story_card.h"

#include "core/state/app_state.h"
#include "core/theme/story_colors.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/tag_pill.h"
#include "ui/widgets/cards/picture_badges.h"
#include "ui/widgets/cards/story_meta.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QPainter>

#include <algorithm>

namespace quorvane::ui {

namespace {

constexpr QStringView kOfflineIcon = u"offline_pin";
// The offline mark reads the same in every interface language.
constexpr QStringView kOfflineLabel = u"离线";
constexpr qreal kBadgeInset = 12;
constexpr qreal kTextTop = 12;
constexpr qreal kSummaryGap = 6;
constexpr qreal kMetaGap = 10;
constexpr qreal kTextBottom = 14;

const StoryMetaLook kMetaLook{false, true, true};

} // namespace

StoryCardPainter::StoryCardPainter(CardEnvironment environment, StoryCardLook look)
    : StoryPainter(environment), _look(look) {}

qreal StoryCardPainter::imageHeightFor(const StoryCardLook &look, const QSizeF &size) {
    if (look.imageHeight) {
        return *look.imageHeight;
    }
    if (look.fillsCell) {
        return std::clamp<qreal>(size.height() * (look.compact ? 0.46 : 0.5), 110, 260);
    }
    return look.compact ? size.width() / 1.6 : size.width() * 9 / 16;
}

QPainterPath StoryCardPainter::shape(const QRectF &rect) const {
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    return path;
}

std::shared_ptr<const ParagraphLayout> StoryCardPainter::titleLayout(qreal width, const NewsArticle &story,
                                                                     Qt::LayoutDirection direction, int maxLines) const {
    const int limit = _look.compact ? 2 : 3;
    return paragraph(textOf(story).title(), titleStyle(), maxLines > 0 ? std::min(maxLines, limit) : limit,
                     width - 2 * padding(), direction);
}

TextStyle StoryCardPainter::titleStyle() const { return styleOf(ui(), TextRole::TitleLarge, _look.compact ? 15.5 : 17); }

qreal StoryCardPainter::textHeight(qreal width, const NewsArticle &story, Qt::LayoutDirection direction) const {
    qreal height = kTextTop + titleLayout(width, story, direction)->height();
    const QString &summary = textOf(story).summary();
    if (_look.showSummary && !summary.isEmpty()) {
        height += kSummaryGap +
                  paragraph(summary, ui().textStyle(TextRole::BodySmall), 2, width - 2 * padding(), direction)->height();
    }
    return height + kMetaGap + metaHeight(kMetaLook) + kTextBottom;
}

qreal StoryCardPainter::heightForWidth(qreal width, const NewsArticle &story) const {
    const qreal picture = imageHeightFor(_look, QSizeF(width, 0));
    return ceilPixels(picture + textHeight(width, story, ui().layoutDirection()));
}

void StoryCardPainter::paint(QPainter *painter, const QRectF &cell, const NewsArticle &story,
                             const CardState &state) const {
    const QRectF rect = snapped(cell);
    const L10n l10n = environment().l10n();
    const ArticleText &text = textOf(story);
    const AppColors &colors = ui().theme().colors();
    const bool rtl = state.direction == Qt::RightToLeft;
    const QPainterPath outline = shape(rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The picture covers the top: the ground starts under it.
    const qreal pictureHeight = std::min(imageHeightFor(_look, rect.size()), rect.height());
    paintCardGround(painter, QRectF(rect.left(), rect.top() + pictureHeight - kRadius, rect.width(),
                                    rect.height() - pictureHeight + kRadius),
                    kRadius, pictureHeight < kRadius);

    // The picture with its badges.
    const QRectF picture(rect.topLeft(), QSizeF(rect.width(), pictureHeight));
    environment().pictures->paint(painter, picture, story.imageAsset(), story.imageUrl(), CornerRadii::top(kRadius),
                                  colors.surfaceContainerHighest);
    const TagPillLook category{l10n.t(story.category().labelKey()), categoryColor(story.category()), true};
    const QSizeF pill = pillSize(category);
    paintPill(painter,
              QPointF(rtl ? picture.right() - kBadgeInset - pill.width() : picture.left() + kBadgeInset,
                      picture.top() + kBadgeInset),
              category, state.direction);
    if (state.offline) {
        const QString label = kOfflineLabel.toString();
        const QSizeF badge = PictureBadge::size(ui(), kOfflineIcon.toString(), label);
        PictureBadge::paint(painter,
                            QRectF(QPointF(rtl ? picture.left() + kBadgeInset : picture.right() - kBadgeInset - badge.width(),
                                           picture.top() + kBadgeInset),
                                   badge),
                            ui(), kOfflineIcon.toString(), label, QColor::fromRgba(brand::pictureBadge), state.direction);
    }

    // The text below, clipped at the card's bottom when the card is shorter than it.
    painter->save();
    // The text stays clear of the rounded corners, so a rectangle is clip enough.
    painter->setClipRect(QRectF(rect.left(), picture.bottom(), rect.width(), rect.bottom() - picture.bottom() - 1),
                         Qt::IntersectClip);
    const qreal left = rect.left() + padding();
    const qreal width = rect.width() - 2 * padding();
    qreal y = picture.bottom() + kTextTop;
    // What the text may take: everything below the picture, in whole lines.
    const qreal room = rect.bottom() - kTextBottom - y;
    const qreal metaBlock = kMetaGap + metaHeight(kMetaLook);
    const qreal titleLine = styled(titleStyle()).lineHeight;
    const auto title = titleLayout(rect.width(), story, state.direction, std::max(1, int((room - metaBlock) / titleLine + 1e-6)));
    title->draw(painter, QPointF(left, y), ui().textStyle(TextRole::TitleLarge).color);
    y += title->height();
    if (_look.showSummary && !text.summary().isEmpty()) {
        const TextStyle style = ui().textStyle(TextRole::BodySmall);
        const int lines = std::min(2, int((rect.bottom() - kTextBottom - y - kSummaryGap - metaBlock) / styled(style).lineHeight + 1e-6));
        if (lines > 0) {
            y += kSummaryGap;
            const auto summary = paragraph(text.summary(), style, lines, width, state.direction);
            summary->draw(painter, QPointF(left, y), colors.muted);
            y += summary->height();
        }
    }
    if (y + metaBlock <= rect.bottom() - kTextBottom / 2 + 1e-6) {
        y += kMetaGap;
        paintMeta(painter, QRectF(left, y, width, metaHeight(kMetaLook)), story, kMetaLook,
                  state.direction, l10n);
    }
    painter->restore();

    paintCardLine(painter, rect, kRadius);
    paintWash(painter, outline, state);
    painter->restore();
}

StoryCard::StoryCard(const ScreenServices &services, NewsArticle story, std::function<void()> onTap, StoryCardLook look,
                     QWidget *parent)
    : StoryWidget(services, std::move(story), std::move(onTap), parent) {
    setPainter(std::make_unique<StoryCardPainter>(environment(), look));
    setSizePolicy(QSizePolicy::Preferred, look.fillsCell ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    if (AppState *state = services.state) {
        connect(state, &AppState::changed, this, &StoryCard::recheckOffline);
        setOfflineCheck([state](const QString &id) { return state->isOffline(id); });
    }
}

const StoryCardPainter &StoryCard::cardPainter() const { return static_cast<const StoryCardPainter &>(storyPainter()); }

bool StoryCard::hasHeightForWidth() const { return !cardPainter().look().fillsCell; }

void StoryCard::setOfflineCheck(OfflineCheck check) {
    _offlineCheck = std::move(check);
    recheckOffline();
}

void StoryCard::recheckOffline() {
    const bool offline = _offlineCheck && _offlineCheck(story().id());
    if (offline != _offline) {
        _offline = offline;
        update();
    }
}

CardState StoryCard::cardState() const {
    CardState state = StoryWidget::cardState();
    state.offline = _offline;
    return state;
}

} // namespace quorvane::ui
