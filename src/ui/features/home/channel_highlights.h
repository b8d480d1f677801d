#pragma once

#include "core/models/app_language.h"
#include "ui/features/home/home_content.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

class HomeCards;
class HomeLabel;

// A taste of six channels at the foot of the home screen: a heading, then per channel with stories its
// name and a sideways row of its first stories. Absent (zero height) when no channel has a story.
class ChannelHighlights : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 250;
    static constexpr int kCardWidth = 220;
    static constexpr int kCardGap = 10;

    ChannelHighlights(UiContext *context, const HomeCards *cards, bool wide, QWidget *parent = nullptr);

    void setContent(const HomeContent &content);

    int groupCount() const { return int(_groups.size()); }
    // The cards of group `index`, in order.
    QList<QWidget *> cardsOf(int index) const;
    QString groupTitle(int index) const;

private:
    class Group;

    UiContext *_context;
    const HomeCards *_cards;
    QVBoxLayout *_column;
    HomeLabel *_heading;
    HomeLabel *_note;
    QWidget *_headingRow;
    QList<Group *> _groups;
};

} // namespace quorvane::ui::home
