#include "ui/features/home/side_hero_card.h"

#include "core/l10n/l10n.h"
#include "core/theme/story_colors.h"
#include "ui/features/home/home_style.h"
#include "ui/icons/icon_painter.h"
#include "ui/images/news_image.h"
#include "ui/painting/corner_radii.h"
#include "ui/text/paragraph_layout.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace quorvane::ui::home {

namespace {
constexpr qreal kRadius = 20;
constexpr qreal kPadding = 14;
} // namespace

// The shade, the texts and the ink, drawn over the picture.
class SideHeroCard::Overlay : public QWidget {
public:
    explicit Overlay(SideHeroCard *card) : QWidget(card), _card(card) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _title.setMaxLines(2);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const UiContext &ui = *_card->context();
        const NewsArticle &story = _card->_story;
        const L10n l10n(ui.language());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(CornerRadii::all(kRadius).path(QRectF(rect())));

        const QColor ink = QColor::fromRgba(brand::pictureInk);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0.35, withAlpha(ink, 0));
        shade.setColorAt(1, withAlpha(ink, 0.85));
        painter.fillRect(rect(), shade);

        const qreal textWidth = width() - 2 * kPadding;
        // The meta line: clock, time ago, source.
        const QFont metaFont = homeFont(ui, TextRole::LabelMedium, 10.5, 500);
        const QFontMetricsF metaMetrics(metaFont);
        const qreal metaHeight = std::ceil(metaMetrics.height());
        const qreal metaTop = height() - kPadding - metaHeight;

        _title.setText(story.textFor(ui.language()).title());
        const TextStyle titleStyle = styleOf(ui, TextRole::TitleMedium, 15.5, 800);
        const QFont titleFont = fontOf(ui, titleStyle);
        _title.setFont(titleFont);
        _title.setLineHeight(lineHeightOf(ui, titleStyle));
        _title.setDefaultDirection(layoutDirection());
        _title.layOut(textWidth);
        const qreal titleTop = metaTop - 6 - _title.height();

        const TagPillLook pill{.label = l10n.t(story.category().labelKey()), .color = categoryColor(story.category()), .filled = true};
        const QSizeF pillSize = TagPillPainter::size(ui, pill);
        QRectF pillRect(QPointF(kPadding, titleTop - 8 - pillSize.height()), pillSize);
        if (isRightToLeft()) {
            pillRect.moveRight(width() - kPadding);
        }
        TagPillPainter::paint(&painter, pillRect, ui, pill, layoutDirection());
        _title.draw(&painter, {kPadding, titleTop}, Qt::white);

        const QColor faint = withAlpha(Qt::white, 0.7);
        const qreal clock = 12;
        const bool rtl = isRightToLeft();
        QRectF clockBox(rtl ? width() - kPadding - clock : kPadding, metaTop + (metaHeight - clock) / 2, clock, clock);
        IconPainter::paint(&painter, clockBox, u"schedule", faint);
        const QString time = l10n.timeAgo(story.publishedAt());
        const qreal timeWidth = std::ceil(metaMetrics.horizontalAdvance(time));
        const qreal restWidth = std::max<qreal>(0, textWidth - clock - 4 - timeWidth);
        const QString source = story.source().isEmpty()
                                   ? QString()
                                   : metaMetrics.elidedText(QStringLiteral(" · ") + story.source(), Qt::ElideRight, restWidth);
        painter.setFont(metaFont);
        painter.setPen(faint);
        const QRectF textBox(rtl ? kPadding : kPadding + clock + 4, metaTop, textWidth - clock - 4, metaHeight);
        painter.setLayoutDirection(layoutDirection());
        painter.drawText(textBox, int((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine),
                         time + source);

        _card->paintInk(&painter, withAlpha(Qt::white, 0.16));
    }

private:
    SideHeroCard *_card;
    ParagraphLayout _title;
};

SideHeroCard::SideHeroCard(UiContext *context, ImageLoader images, const NewsArticle &story, std::function<void()> onTap,
                           QWidget *parent)
    : TapTarget(context, parent), _story(story), _picture(new NewsImage(context, std::move(images), this)),
      _overlay(new Overlay(this)) {
    _picture->setSource(story.imageAsset(), story.imageUrl());
    _picture->setSemanticLabel(story.textFor(context->language()).title());
    _picture->setCornerRadii(CornerRadii::all(kRadius));
    _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(story.textFor(context->language()).title());
    setOnTap(std::move(onTap));
}

QPainterPath SideHeroCard::tapShape() const { return CornerRadii::all(kRadius).path(QRectF(rect())); }

void SideHeroCard::resizeEvent(QResizeEvent *) {
    _picture->setGeometry(rect());
    _overlay->setGeometry(rect());
}

} // namespace quorvane::ui::home
