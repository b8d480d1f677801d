#include "ui/widgets/cards/story_widget.h"

#include "ui/ui_context.h"
#include "ui/widgets/cards/story_pictures.h"

#include <QPainter>

#include <cmath>

namespace quorvane::ui {

StoryWidget::StoryWidget(const ScreenServices &services, NewsArticle story, std::function<void()> onTap, QWidget *parent)
    : TapTarget(services.ui, parent), _state(services.state),
      _pictures(new StoryPictures(services.images, services.scaledPictures, this)),
      _story(std::move(story)) {
    setOnTap(std::move(onTap));
    setAccessibleName(_story.textFor(services.ui->language()).title());
    connect(_pictures, &StoryPictures::pictureReady, this, qOverload<>(&QWidget::update));
    connect(services.ui, &UiContext::changed, this, [this] {
        if (_painter) {
            _painter->clearCache();
        }
        setAccessibleName(_story.textFor(context()->language()).title());
    });
}

CardEnvironment StoryWidget::environment() const { return CardEnvironment{context(), _state, _pictures}; }

void StoryWidget::setPainter(std::unique_ptr<StoryPainter> painter) {
    _painter = std::move(painter);
    updateGeometry();
    update();
}

void StoryWidget::setStory(NewsArticle story) {
    _story = std::move(story);
    setAccessibleName(_story.textFor(context()->language()).title());
    updateGeometry();
    update();
}

bool StoryWidget::picturesSettled() const { return !_pictures->isLoading(); }

CardState StoryWidget::cardState() const {
    CardState state;
    state.direction = layoutDirection();
    return state;
}

int StoryWidget::heightForWidth(int width) const {
    return int(ceilPixels(_painter->heightForWidth(width, _story)));
}

QSize StoryWidget::sizeHint() const {
    const int width = preferredWidth();
    return {width, heightForWidth(width)};
}

QSize StoryWidget::minimumSizeHint() const { return {120, 0}; }

QPainterPath StoryWidget::tapShape() const { return _painter->shape(QRectF(rect())); }

void StoryWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    _painter->paint(&painter, QRectF(rect()), _story, cardState());
    paintInk(&painter, _painter->inkColor());
}

} // namespace quorvane::ui
