#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class QAbstractScrollArea;

namespace quorvane::ui {

// A column of items inside a scrolling page that builds an item's widget only while the item is in or
// near the scroll area's viewport, and deletes it once it is well out of sight: a long list costs the
// widgets of about two screenfuls, however many items it holds.
//
// The column takes its height from the items' extents (height for a width), so a page's box layout
// gives it its full height and the enclosing scroll area scrolls it with the rest of the page. Without
// an enclosing scroll area every item is built.
//
//     column->setItems(int(stories.size()),
//                      [=](int i) { return new StoryRow(…stories[i]…); },
//                      [=](int i, int width) { return StoryRow::heightFor(…, width); });
class LazyColumn : public QWidget {
    Q_OBJECT
public:
    // Builds the widget of item `index`; the column owns it from then on.
    using Builder = std::function<QWidget *(int index)>;
    // The height of item `index` at `width`.
    using Extent = std::function<int(int index, int width)>;

    explicit LazyColumn(QWidget *parent = nullptr);

    // Replaces the items; widgets built for the old ones are dropped.
    void setItems(int count, Builder builder, Extent extent);
    int count() const { return _count; }
    // Asks the extents again (the items' text changed size: the text scale, the theme's fonts).
    void remeasure();
    // The room between neighbouring items.
    void setSpacing(int spacing);
    // A one-pixel line across the middle of the room between neighbouring items; invalid for none.
    void setDividerColor(const QColor &color);

    // The widget built for `index`, or null while the item is out of sight.
    QWidget *itemWidget(int index) const;
    int builtCount() const { return int(_built.size()); }
    // Where item `index` stands in the column at its current width.
    QRect itemRect(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void measure(int width) const;
    void attachToScrollArea();
    // Builds what has come into sight, drops what has gone far out of it, places the rest.
    void refresh();
    void scheduleRefresh();
    void dropAll();

    int _count = 0;
    Builder _builder;
    Extent _extent;
    int _spacing = 0;
    QColor _dividerColor;

    // Item tops at `_measuredWidth`, with the total height as the last entry.
    mutable QList<int> _tops;
    mutable int _measuredWidth = -1;
    mutable QHash<int, int> _totals; // total height by width, for layouts' questions

    std::map<int, QWidget *> _built;
    QPointer<QAbstractScrollArea> _area;
    bool _refreshPending = false;
};

} // namespace quorvane::ui
