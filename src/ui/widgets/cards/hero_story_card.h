#pragma once

#include "ui/widgets/cards/story_painter.h"
#include "ui/widgets/cards/story_widget.h"

namespace quorvane::ui {

struct HeroStoryCardLook {
    qreal height = 360;      // the card's height
    bool showSummary = true; // the summary under the title
};

// The large picture card of the home carousel and the wide hero: the picture fills the card (24 px
// corners) under a shade that darkens towards the bottom; along the top the category pill, the
// "breaking" badge and, at the far end, the "listen" pill; along the bottom the title in white (30 px
// on cards taller than 330, else 25 px, three lines at most), the summary (two lines) and the meta line.
class HeroStoryCardPainter : public StoryPainter {
public:
    HeroStoryCardPainter(CardEnvironment environment, HeroStoryCardLook look);

    static constexpr qreal kRadius = 24;
    // The title's size for a card of `height`.
    static qreal titleSize(qreal height) { return height > 330 ? 30 : 25; }

    const HeroStoryCardLook &look() const { return _look; }
    qreal heightForWidth(qreal width, const NewsArticle &story) const override;
    void paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const override;
    QPainterPath shape(const QRectF &rect) const override;
    QColor inkColor() const override;

    // Where the title is set in a card of `rect` (for tests): its laid-out paragraph.
    std::shared_ptr<const ParagraphLayout> titleLayout(const QRectF &rect, const NewsArticle &story,
                                                       Qt::LayoutDirection direction) const;

private:
    qreal padding(qreal width) const;
    HeroStoryCardLook _look;
};

// The hero card as a widget of fixed height.
class HeroStoryCard : public StoryWidget {
    Q_OBJECT
public:
    HeroStoryCard(const ScreenServices &services, NewsArticle story, std::function<void()> onTap,
                  HeroStoryCardLook look = {}, QWidget *parent = nullptr);

    const HeroStoryCardPainter &heroPainter() const;
};

} // namespace quorvane::ui
