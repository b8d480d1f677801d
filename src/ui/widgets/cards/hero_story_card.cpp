#include "ui/widgets/cards/hero_story_card.h"

#include "core/theme/story_colors.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/tag_pill.h"
#include "ui/widgets/cards/picture_badges.h"
#include "ui/widgets/cards/story_meta.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace quorvane::ui {

namespace {

constexpr QStringView kListenIcon = u"graphic_eq";
constexpr qreal kTopGap = 8;
constexpr qreal kSummaryGap = 8;
constexpr qreal kMetaGap = 12;

QColor white(qreal alpha) {
    QColor color(Qt::white);
    color.setAlphaF(alpha);
    return color;
}

QColor pictureInk(qreal alpha) {
    QColor color = QColor::fromRgba(brand::pictureInk);
    color.setAlphaF(alpha);
    return color;
}

} // namespace

HeroStoryCardPainter::HeroStoryCardPainter(CardEnvironment environment, HeroStoryCardLook look)
    : StoryPainter(environment), _look(look) {}

qreal HeroStoryCardPainter::heightForWidth(qreal, const NewsArticle &) const { return _look.height; }

qreal HeroStoryCardPainter::padding(qreal width) const { return width < 420 ? 16 : 22; }

QPainterPath HeroStoryCardPainter::shape(const QRectF &rect) const {
    QPainterPath path;
    path.addRoundedRect(rect, kRadius, kRadius);
    return path;
}

QColor HeroStoryCardPainter::inkColor() const { return white(0.1); }

std::shared_ptr<const ParagraphLayout> HeroStoryCardPainter::titleLayout(const QRectF &rect, const NewsArticle &story,
                                                                         Qt::LayoutDirection direction) const {
    const TextStyle style = styleOf(ui(), TextRole::HeadlineLarge, titleSize(rect.height()), 800);
    return paragraph(textOf(story).title(), style, 3, rect.width() - 2 * padding(rect.width()), direction);
}

void HeroStoryCardPainter::paint(QPainter *painter, const QRectF &rect, const NewsArticle &story,
                                 const CardState &state) const {
    const L10n l10n = environment().l10n();
    const ArticleText &text = textOf(story);
    const bool rtl = state.direction == Qt::RightToLeft;
    const qreal pad = padding(rect.width());
    const QPainterPath outline = shape(rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    environment().pictures->paint(painter, rect, story.imageAsset(), story.imageUrl(), CornerRadii::all(kRadius),
                                  ui().theme().colors().surfaceContainerHighest);
    // The shade that keeps white text readable on any picture.
    paintSprite(painter, rect.topLeft(), QStringLiteral("hero-shade"), rect.size(), [this, rect](QPainter *p) {
        const QRectF box(QPointF(0, 0), rect.size());
        QLinearGradient shade(QPointF(0, box.height() * 0.35), QPointF(0, box.height()));
        shade.setColorAt(0, pictureInk(0));
        shade.setColorAt(1, pictureInk(0.85));
        p->fillPath(shape(box), shade);
    });

    // Along the top: the category, "breaking", and at the far end "listen".
    const qreal top = rect.top() + pad;
    qreal edge = rtl ? rect.right() - pad : rect.left() + pad;
    const auto place = [&](QSizeF size) {
        const QRectF box(rtl ? edge - size.width() : edge, top, size.width(), size.height());
        edge += rtl ? -(size.width() + kTopGap) : size.width() + kTopGap;
        return box;
    };
    const TagPillLook category{l10n.t(story.category().labelKey()), categoryColor(story.category()), true};
    paintPill(painter, place(pillSize(category)).topLeft(), category, state.direction);
    if (story.breaking()) {
        const QString label = l10n.t(QStringLiteral("breaking"));
        BreakingBadge::paint(painter, place(BreakingBadge::size(ui(), label)), ui(), label, state.direction);
    }
    if (story.audioAvailable()) {
        const QString label = l10n.t(QStringLiteral("listen"));
        const QSizeF size = PictureBadge::size(ui(), kListenIcon.toString(), label);
        const QRectF box(rtl ? rect.left() + pad : rect.right() - pad - size.width(), top, size.width(), size.height());
        PictureBadge::paint(painter, box, ui(), kListenIcon.toString(), label, pictureInk(0.45), state.direction);
    }

    // Along the bottom, upwards: the meta line, the summary, the title.
    const qreal width = rect.width() - 2 * pad;
    const qreal left = rect.left() + pad;
    const StoryMetaLook metaLook{true, true, false};
    const qreal metaLineHeight = metaHeight(metaLook);
    qreal bottom = rect.bottom() - pad;
    paintMeta(painter, QRectF(left, bottom - metaLineHeight, width, metaLineHeight), story, metaLook, state.direction, l10n);
    bottom -= metaLineHeight + kMetaGap;
    if (_look.showSummary && !text.summary().isEmpty()) {
        const TextStyle style = styleOf(ui(), TextRole::BodyMedium, 14.5);
        const auto summary = paragraph(text.summary(), style, 2, width, state.direction);
        bottom -= summary->height();
        summary->draw(painter, QPointF(left, bottom), white(0.7));
        bottom -= kSummaryGap;
    }
    const auto title = titleLayout(rect, story, state.direction);
    bottom -= title->height();
    title->draw(painter, QPointF(left, bottom), Qt::white);

    paintWash(painter, outline, state);
    painter->restore();
}

HeroStoryCard::HeroStoryCard(const ScreenServices &services, NewsArticle story, std::function<void()> onTap,
                             HeroStoryCardLook look, QWidget *parent)
    : StoryWidget(services, std::move(story), std::move(onTap), parent) {
    setPainter(std::make_unique<HeroStoryCardPainter>(environment(), look));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(look.height));
}

const HeroStoryCardPainter &HeroStoryCard::heroPainter() const {
    return static_cast<const HeroStoryCardPainter &>(storyPainter());
}

} // namespace quorvane::ui
