#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"

#include <QWidget>

#include <optional>

namespace quorvane::ui {
class AdCard;
}

namespace quorvane::ui::home {

class ChannelHighlights;
class HomeCards;
class SectionTitleRow;
class HomeGrid;
class WideFooter;
class WideHeadline;
class WideHero;
struct HomeContent;

// The home screen from 760 px: the headline block with the sort toggle and the category strip, the
// featured block, the first six stories, an advertisement, the other stories, the channel highlights
// and the footer, in one column.
class WideHome : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstGridSize = 6;

    explicit WideHome(const HomeCards *cards, QWidget *parent = nullptr);

    // Shows `content`; parts whose input did not change stay as they are.
    void setContent(const HomeContent &content);

    WideHeadline *headline() const { return _headline; }
    WideHero *hero() const { return _hero; }
    SectionTitleRow *titleRow() const { return _title; }
    HomeGrid *firstGrid() const { return _first; }
    HomeGrid *secondGrid() const { return _second; }
    AdCard *adCard() const { return _ad; }
    ChannelHighlights *channelHighlights() const { return _channels; }

signals:
    void categoryTapped(NewsCategory category);
    void mostReadTapped(bool mostRead);
    void refreshTapped();
    void adTapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyShape();

    const HomeCards *_cards;
    WideHeadline *_headline;
    WideHero *_hero;
    SectionTitleRow *_title;
    HomeGrid *_first;
    AdCard *_ad;
    HomeGrid *_second;
    ChannelHighlights *_channels;
    WideFooter *_footer;
};

} // namespace quorvane::ui::home
