#pragma once

#include "core/models/news.h"

#include <QList>
#include <QStringView>

#include <optional>

namespace quorvane::ui {

// A story's neighbours in a feed, found by the first item with its id: the item before it and the item
// after it. Both are none when the story is not in the feed.
struct StoryNeighbours {
    std::optional<NewsArticle> previous;
    std::optional<NewsArticle> next;

    bool isEmpty() const { return !previous && !next; }
};

StoryNeighbours neighboursIn(const QList<NewsArticle> &feed, QStringView id);

} // namespace quorvane::ui
