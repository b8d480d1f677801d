#include "ui/features/article/story_neighbours.h"

namespace quorvane::ui {

StoryNeighbours neighboursIn(const QList<NewsArticle> &feed, QStringView id) {
    const auto found = std::find_if(feed.begin(), feed.end(), [id](const NewsArticle &story) { return story.id() == id; });
    if (found == feed.end()) {
        return {};
    }
    const qsizetype index = found - feed.begin();
    StoryNeighbours neighbours;
    if (index > 0) {
        neighbours.previous = feed[index - 1];
    }
    if (index + 1 < feed.size()) {
        neighbours.next = feed[index + 1];
    }
    return neighbours;
}

} // namespace quorvane::ui
