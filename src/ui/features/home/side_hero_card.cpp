#include "ui/features/home/side_hero_card.h"

#include "core/l10n/l10n.h"
#include "core/theme/story_colors.h"
#include "ui/features/home/home_style.h"
#include "ui/images/news_image.h"
#include "ui/painting/corner_radii.h"
#include "ui/text/paragraph_layout.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/category_color.h"
#include "ui/widgets/blocks/tag_pill.h"
#include "ui/widgets/cards/story_meta.h"
#include "core/state/app_state.h"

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
        const L10n l10n(ui.language(), _card->_state ? _card->_state->platform().clock : nullptr);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(CornerRadii::all(kRadius).path(QRectF(rect())));

        const QColor ink = QColor::fromRgba(brand::pictureInk);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0.35, withAlpha(ink, 0));
        shade.setColorAt(1, withAlpha(ink, 0.85));
        painter.fillRect(rect(), shade);

        const qreal textWidth = width() - 2 * kPadding;
        const StoryMetaLook metaLook{.light = true, .showSource = true, .compact = true};
        const qreal metaHeight = StoryMetaPainter::height(ui, metaLook);
        const qreal metaTop = height() - kPadding - metaHeight;

        _title.setText(story.textFor(ui.language()).title());
        const TextStyle titleStyle = styleOf(ui, TextRole::TitleMedium, 15.5, 800);
        _title.setFont(fontOf(ui, titleStyle));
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
        StoryMetaPainter::paint(&painter, QRectF(kPadding, metaTop, textWidth, metaHeight), ui, l10n, story, metaLook,
                                layoutDirection());

        _card->paintInk(&painter, withAlpha(Qt::white, 0.16));
    }

private:
    SideHeroCard *_card;
    ParagraphLayout _title;
};

SideHeroCard::SideHeroCard(const ScreenServices &services, const NewsArticle &story, std::function<void()> onTap,
                           QWidget *parent)
    : TapTarget(services.ui, parent), _state(services.state), _story(story),
      _picture(new NewsImage(services.ui, services.images, this)), _overlay(new Overlay(this)) {
    UiContext *context = services.ui;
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
