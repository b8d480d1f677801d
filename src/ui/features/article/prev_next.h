#pragma once

#include "core/models/news.h"
#include "ui/features/article/story_neighbours.h"

#include <QWidget>

#include <functional>

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class UiContext;
class TapTarget;

// The previous and next stories of the feed as two equal halves 10 px apart; a missing neighbour leaves
// its half empty, and with neither the section is hidden. Each card shows "PREVIOUS" or "NEXT" in small
// accent capitals over the neighbour's title (two lines at most); the next card is aligned to the end.
class PrevNextCards : public QWidget {
    Q_OBJECT
public:
    PrevNextCards(UiContext *context, std::function<void(const NewsArticle &)> onOpen, QWidget *parent = nullptr);

    void setNeighbours(const StoryNeighbours &neighbours, AppLanguage language, const L10n &l10n);

    TapTarget *previousCard() const { return _previous; }
    TapTarget *nextCard() const { return _next; }

private:
    UiContext *_context;
    std::function<void(const NewsArticle &)> _onOpen;
    TapTarget *_previous;
    TapTarget *_next;
};

} // namespace quorvane::ui
