#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QList>
#include <QWidget>

namespace quorvane::ui {

class Icon;
class SidebarChannel;
class SidebarItem;
class ThemedText;

// The desktop shell's sidebar: a full-height column, 232 px wide when expanded (wide windows) and 84 px
// collapsed, with a hairline on its end side. Head (word mark, or the mini logo), the five section items
// and, expanded, the channel rows; at the foot the language pill and the maker's line, or, collapsed, the
// language's short label and the offline sign. Every tap is an AppState operation; it follows the state.
class Sidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kExpandedWidth = 232;
    static constexpr int kCollapsedWidth = 84;
    static constexpr int kHeadHeight = 76;

    Sidebar(ScreenServices services, bool expanded, QWidget *parent = nullptr);

    bool isExpanded() const { return _expanded; }
    const QList<SidebarItem *> &sectionItems() const { return _items; }
    // The online radio's item, under the sections: selected while the radio runs.
    SidebarItem *radioItem() const { return _radioItem; }
    const QList<SidebarChannel *> &channelRows() const { return _channels; }

    // The categories listed under the channels heading, in order.
    static const QList<NewsCategory> &channelCategories();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    ScreenServices _services;
    bool _expanded;
    QList<SidebarItem *> _items;
    SidebarItem *_radioItem = nullptr;
    QList<SidebarChannel *> _channels;
    ThemedText *_channelsHeading = nullptr;
    QWidget *_languageBadge = nullptr;
    Icon *_offline = nullptr;
};

} // namespace quorvane::ui
