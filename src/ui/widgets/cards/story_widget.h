#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"
#include "ui/widgets/blocks/tap_target.h"
#include "ui/widgets/cards/story_painter.h"

#include <functional>
#include <memory>

namespace quorvane::ui {

class StoryPictures;

// A story card as a widget: the card's painter draws it, the widget adds the tap, the ink and the
// picture loading. A tap calls the callback and nothing else; the card never opens the story itself.
class StoryWidget : public TapTarget {
    Q_OBJECT
public:
    const NewsArticle &story() const { return _story; }
    void setStory(NewsArticle story);
    const StoryPainter &storyPainter() const { return *_painter; }
    // Whether every picture of the card is shown (not loading).
    bool picturesSettled() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StoryWidget(const ScreenServices &services, NewsArticle story, std::function<void()> onTap, QWidget *parent);

    CardEnvironment environment() const;
    void setPainter(std::unique_ptr<StoryPainter> painter);
    // The state to paint in; subclasses add what they know.
    virtual CardState cardState() const;
    // The width the card prefers when nothing else decides.
    virtual int preferredWidth() const { return 320; }

    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    const AppState *_state;
    StoryPictures *_pictures;
    NewsArticle _story;
    std::unique_ptr<StoryPainter> _painter;
};

} // namespace quorvane::ui
