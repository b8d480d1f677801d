#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QWidget>

#include <functional>

namespace quorvane::ui {

class StoryCard;
struct StoryCardLook;

// One place of the leaderboard: the rank (from 1) in a narrow column at the row's top, in the accent
// for the first three places and in the muted grey after them, and beside it the story's compact card
// with its summary, which calls `onTap` when tapped.
class RankedStoryRow : public QWidget {
    Q_OBJECT
public:
    RankedStoryRow(const ScreenServices &services, int rank, NewsArticle story, std::function<void()> onTap,
                   QWidget *parent = nullptr);

    // How the card is shown.
    static StoryCardLook cardLook();
    // The card's width in a row `rowWidth` wide; the row is as high as its card.
    static int cardWidth(int rowWidth);

    int rank() const { return _rank; }
    StoryCard *card() const { return _card; }
    // The colour the rank is drawn in.
    QColor rankColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect rankRect() const;

    ScreenServices _services;
    int _rank;
    StoryCard *_card;
};

} // namespace quorvane::ui
