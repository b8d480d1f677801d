#pragma once

#include "core/models/app_language.h"
#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QWidget>

#include <optional>

namespace quorvane::ui {

class AdCard;
class ChannelChipStrip;
class ChannelHeading;
class ChannelsHeader;
class EmptyState;
class LazyColumn;
class PageScrollArea;

// Section 1 of the shell: one channel (category) at a time, a strip of all twelve channels to switch
// between them, the sort order, and a grid of the channel's stories (three columns from 1180 px, else
// two; rows 470 px high from 760 px, else 360). The channel is the state's category; the screen has
// no channel for all stories, so while that category is "top" it shows "world" without changing the
// state. It keeps no state of its own: on each state change it rebuilds only what changed, keeping its
// scroll position. Stories open through the services' openStory.
class ChannelsScreen : public QWidget {
    Q_OBJECT
public:
    // The channels in strip order: every category but "top".
    static const QList<NewsCategory> &channels();
    // The channel shown for the state's category.
    static NewsCategory channelFor(NewsCategory category);

    explicit ChannelsScreen(ScreenServices services, QWidget *parent = nullptr);
    ~ChannelsScreen() override;

    // What the grid shows, in order.
    const QList<NewsArticle> &stories() const { return _stories; }
    int columns() const { return _columns; }
    int rowHeight() const { return _rowHeight; }

    // The parts, for tests and the screenshot tool.
    ChannelsHeader *header() const { return _header; }
    ChannelChipStrip *chipStrip() const { return _strip; }
    ChannelHeading *heading() const { return _heading; }
    LazyColumn *grid() const { return _grid; }
    EmptyState *emptyState() const { return _empty; }
    // The advertisement after the grid, shown while the channel has more than three stories.
    AdCard *adCard() const { return _ad; }
    PageScrollArea *scrollArea() const { return _scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void openSort();
    void showGrid();
    void openAd();

    ScreenServices _services;
    PageScrollArea *_scroll;
    QWidget *_column;
    ChannelsHeader *_header;
    ChannelChipStrip *_strip;
    ChannelHeading *_heading;
    LazyColumn *_grid;
    QWidget *_emptySlot;
    EmptyState *_empty = nullptr;
    QWidget *_adSlot;
    AdCard *_ad;

    // What is shown, to rebuild only on a change.
    QList<NewsArticle> _stories;
    QStringList _storyIds;
    std::optional<NewsCategory> _channel;
    std::optional<AppLanguage> _language;
    int _columns = 2;
    int _rowHeight = 360;
    bool _mobile = true;
    bool _built = false;
};

} // namespace quorvane::ui
