#pragma once

#include "ui/screen_services.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace quorvane::tools {

// Items side by side in as many columns as fit `minItemWidth`, each stretched to its column unless its
// width is fixed; every line as tall as its tallest item. Mirrors in right-to-left layouts.
class FlowGrid : public QWidget {
    Q_OBJECT
public:
    explicit FlowGrid(int minItemWidth, int spacing = 16, QWidget *parent = nullptr);

    void addItem(QWidget *item);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int columnsFor(int width) const;
    int itemWidth(QWidget *item, int columnWidth) const;
    int itemHeight(QWidget *item, int width) const;
    int place(int width, bool apply) const;

    int _minItemWidth;
    int _spacing;
    QList<QWidget *> _items;
};

// A page of components under plain headings, for looking at them (not product text).
class GalleryPage : public QWidget {
    Q_OBJECT
public:
    explicit GalleryPage(ui::ScreenServices &services, QWidget *parent = nullptr);

    void addHeading(const QString &text);
    void addWidget(QWidget *widget);
    FlowGrid *addGrid(int minItemWidth, int spacing = 16);

    ui::ScreenServices &services() const { return _services; }
    // The page in a scroll area that is as tall as the page wants (for --height full) but scrolls when
    // the window is shorter; what a factory returns.
    QWidget *scrollable();

private:
    ui::ScreenServices &_services;
    QVBoxLayout *_column;
};

} // namespace quorvane::tools
