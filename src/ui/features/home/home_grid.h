#pragma once

#include "ui/widgets/cards/story_card.h"
#include "ui/widgets/cards/story_list_view.h"

namespace quorvane {
class AppState;
}

namespace quorvane::ui::home {

// A grid of story cards inside the home screen's page: a painted list as tall as its rows (the page
// scrolls as a whole), every cell the same height, each card's tap opening its story. A list of the
// same stories leaves the grid untouched. Cards of stories kept offline show the offline badge.
class HomeGrid : public StoryListView {
    Q_OBJECT
public:
    struct Shape {
        int columns = 2;
        int rowHeight = 252;
        int spacing = 12; // between cells, both ways

        friend bool operator==(const Shape &, const Shape &) = default;
    };

    HomeGrid(const ScreenServices &services, StoryCardLook look, QWidget *parent = nullptr);

    void showStories(QList<NewsArticle> stories);
    void setShape(Shape shape);
    Shape shape() const { return _shape; }
    // The cards' look (the summary comes and goes with the window's width).
    void setLook(StoryCardLook look);
    const StoryCardLook &look() const;

private:
    class Painter;

    Painter &painter() const;
    QStringList offlineIds(const AppState &state) const;

    Shape _shape;
    QStringList _offlineShown;
};

} // namespace quorvane::ui::home
