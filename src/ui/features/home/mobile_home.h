#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace quorvane::ui {
class AdCard;
}

namespace quorvane::ui::home {

class BreakingStrip;
class ChannelHighlights;
class HeroCarousel;
class HomeCards;
class MobileFooter;
class MobileHeader;
class SectionTitleRow;
class HomeGrid;
struct HomeContent;

// The home screen below 760 px: the header, the featured carousel, the breaking strip, the top picks,
// an advertisement, the other stories, the channel highlights and the footer, in one column.
class MobileHome : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBottomRoom = 96; // room for the floating navigation bar

    MobileHome(const HomeCards *cards, QWidget *parent = nullptr);

    // Shows `content` for a window `windowWidth` wide; parts whose input did not change stay as they are.
    void setContent(const HomeContent &content, int windowWidth);

    MobileHeader *header() const { return _header; }
    HeroCarousel *carousel() const { return _carousel; }
    BreakingStrip *breakingStrip() const { return _breaking; }
    SectionTitleRow *titleRow() const { return _title; }
    HomeGrid *topPicks() const { return _picks; }
    HomeGrid *others() const { return _others; }
    AdCard *adCard() const { return _ad; }
    QWidget *emptyState() const { return _empty; }
    ChannelHighlights *channelHighlights() const { return _channels; }

signals:
    void leaderboardTapped();
    void searchTapped();
    void bellTapped();
    void categoryTapped(NewsCategory category);
    void breakingTapped();
    void adTapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showEmpty(const QString &icon, const QString &title);

    const HomeCards *_cards;
    QVBoxLayout *_middle;
    MobileHeader *_header;
    HeroCarousel *_carousel;
    BreakingStrip *_breaking;
    SectionTitleRow *_title;
    QWidget *_empty = nullptr;
    QString _emptyTitle;
    HomeGrid *_picks;
    AdCard *_ad;
    HomeGrid *_others;
    ChannelHighlights *_channels;
    MobileFooter *_footer;
};

} // namespace quorvane::ui::home
