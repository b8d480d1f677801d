#pragma once

#include "ui/widgets/cards/story_painter.h"
#include "ui/widgets/cards/story_widget.h"

namespace quorvane::ui {

// The small card of a story's related stories: 228 px wide, 16 px corners, a thin border; the picture
// at 16:9, the title (two lines) and how long ago it was published.
class RelatedStoryCardPainter : public StoryPainter {
public:
    explicit RelatedStoryCardPainter(CardEnvironment environment);

    static constexpr qreal kWidth = 228;
    static constexpr qreal kRadius = 16;

    qreal heightForWidth(qreal width, const NewsArticle &story) const override;
    void paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const override;
    QPainterPath shape(const QRectF &rect) const override;
};

class RelatedStoryCard : public StoryWidget {
    Q_OBJECT
public:
    RelatedStoryCard(const ScreenServices &services, NewsArticle story, std::function<void()> onTap,
                     QWidget *parent = nullptr);

protected:
    int preferredWidth() const override { return int(RelatedStoryCardPainter::kWidth); }
};

} // namespace quorvane::ui
