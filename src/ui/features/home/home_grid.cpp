#include "ui/features/home/home_grid.h"

#include "core/state/app_state.h"
#include "ui/features/home/home_content.h"
#include "ui/widgets/cards/story_delegate.h"

namespace quorvane::ui::home {

// The card painter of the grid, whose look can change after the list has been made.
class HomeGrid::Painter : public StoryPainter {
public:
    Painter(CardEnvironment environment, StoryCardLook look)
        : StoryPainter(environment), _card(std::make_unique<StoryCardPainter>(environment, look)) {}

    void setLook(StoryCardLook look) { _card = std::make_unique<StoryCardPainter>(environment(), look); }
    const StoryCardLook &look() const { return _card->look(); }

    qreal heightForWidth(qreal width, const NewsArticle &story) const override { return _card->heightForWidth(width, story); }
    void paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const override {
        _card->paint(painter, rect, story, state);
    }
    QPainterPath shape(const QRectF &rect) const override { return _card->shape(rect); }
    QColor inkColor() const override { return _card->inkColor(); }

private:
    std::unique_ptr<StoryCardPainter> _card;
};

HomeGrid::HomeGrid(const ScreenServices &services, StoryCardLook look, QWidget *parent)
    : StoryListView(services, [look](CardEnvironment environment) { return std::make_unique<Painter>(environment, look); },
                    parent) {
    setFitsContent(true);
    showAsGrid(_shape.columns, _shape.rowHeight, _shape.spacing);
    // QListView starts a new line when an item would reach the viewport's last pixel column, so slots
    // of exactly a column's share of an evenly divisible width wrap one card per line. The slots here
    // leave that column free; the cards themselves are still placed over the whole width.
    if (auto *delegate = qobject_cast<StoryDelegate *>(itemDelegate())) {
        delegate->setSizeRule([this](const NewsArticle &, const QStyleOptionViewItem &) {
            const int columns = std::max(1, _shape.columns);
            return QSize(std::max(1, (viewport()->width() - 1) / columns), _shape.rowHeight + _shape.spacing);
        });
    }
    setOnTap([open = services.openStory](const NewsArticle &story) {
        if (open) {
            open(story);
        }
    });
    // The offline badge follows the state: repaint when the set of shown stories kept offline changes.
    if (AppState *state = services.state) {
        setOfflineCheck([state](const QString &id) { return state->isOffline(id); });
        _offlineShown = offlineIds(*state);
        connect(state, &AppState::changed, this, [this, state] {
            QStringList now = offlineIds(*state);
            if (now != _offlineShown) {
                _offlineShown = std::move(now);
                viewport()->update();
            }
        });
    }
}

QStringList HomeGrid::offlineIds(const AppState &state) const {
    QStringList ids;
    for (const NewsArticle &story : stories()) {
        if (state.isOffline(story.id())) {
            ids.append(story.id());
        }
    }
    return ids;
}

HomeGrid::Painter &HomeGrid::painter() const { return painterAs<Painter>(); }

void HomeGrid::showStories(QList<NewsArticle> stories) {
    if (sameStories(stories, this->stories())) {
        return; // the very same stories: nothing to lay out or paint again
    }
    setStories(std::move(stories));
}

void HomeGrid::setShape(Shape shape) {
    if (shape != _shape) {
        _shape = shape;
        showAsGrid(shape.columns, shape.rowHeight, shape.spacing);
    }
}

void HomeGrid::setLook(StoryCardLook look) {
    const StoryCardLook &current = painter().look();
    if (look.compact != current.compact || look.showSummary != current.showSummary || look.imageHeight != current.imageHeight ||
        look.fillsCell != current.fillsCell) {
        painter().setLook(look);
        refresh(false);
    }
}

const StoryCardLook &HomeGrid::look() const { return painter().look(); }

} // namespace quorvane::ui::home
