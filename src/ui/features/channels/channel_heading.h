#pragma once

#include "core/models/news.h"

#include <QWidget>

#include <functional>

namespace quorvane::ui {

class FlatTextButton;
class LineLabel;
class UiContext;

// The heading of the channel shown: its symbol in a small box tinted with its colour, its name and the
// number of its stories in the accent; on a phone, at the end, a small button naming the sort order
// that opens the sort sheet.
class ChannelHeading : public QWidget {
    Q_OBJECT
public:
    ChannelHeading(UiContext *context, std::function<void()> openSort, QWidget *parent = nullptr);

    void showChannel(NewsCategory channel, const QString &name, int count);
    void setSortLabel(const QString &label);
    void setMobile(bool mobile);

    LineLabel *name() const { return _name; }
    LineLabel *count() const { return _count; }
    FlatTextButton *sortButton() const { return _sort; }

private:
    class Badge;

    Badge *_badge;
    LineLabel *_name;
    LineLabel *_count;
    FlatTextButton *_sort;
};

} // namespace quorvane::ui
