#include "gallery_page.h"

#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quorvane::tools {

FlowGrid::FlowGrid(int minItemWidth, int spacing, QWidget *parent)
    : QWidget(parent), _minItemWidth(minItemWidth), _spacing(spacing) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FlowGrid::addItem(QWidget *item) {
    item->setParent(this);
    _items.append(item);
    updateGeometry();
}

int FlowGrid::columnsFor(int width) const { return std::max(1, (width + _spacing) / (_minItemWidth + _spacing)); }

int FlowGrid::itemWidth(QWidget *item, int columnWidth) const {
    if (item->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed || item->maximumWidth() < columnWidth) {
        return std::min(columnWidth, std::max(item->sizeHint().width(), item->minimumWidth()));
    }
    return columnWidth;
}

int FlowGrid::itemHeight(QWidget *item, int width) const {
    if (item->minimumHeight() == item->maximumHeight()) {
        return item->minimumHeight();
    }
    if (item->hasHeightForWidth()) {
        return item->heightForWidth(width);
    }
    return item->sizeHint().height();
}

int FlowGrid::place(int width, bool apply) const {
    const int columns = columnsFor(width);
    const int columnWidth = (width - (columns - 1) * _spacing) / columns;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int y = 0;
    for (qsizetype first = 0; first < _items.size(); first += columns) {
        int lineHeight = 0;
        for (qsizetype i = first; i < std::min(_items.size(), first + columns); ++i) {
            QWidget *item = _items[i];
            const int w = itemWidth(item, columnWidth);
            const int h = itemHeight(item, w);
            lineHeight = std::max(lineHeight, h);
            if (apply) {
                const int x = int(i - first) * (columnWidth + _spacing);
                item->setGeometry(rtl ? width - x - w : x, y, w, h);
            }
        }
        y += lineHeight + _spacing;
    }
    return std::max(0, y - _spacing);
}

int FlowGrid::heightForWidth(int width) const { return place(width, false); }

QSize FlowGrid::sizeHint() const { return {_minItemWidth, heightForWidth(std::max(width(), _minItemWidth))}; }

void FlowGrid::resizeEvent(QResizeEvent *) { place(width(), true); }

GalleryPage::GalleryPage(ui::ScreenServices &services, QWidget *parent) : QWidget(parent), _services(services) {
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(24, 20, 24, 28);
    _column->setSpacing(14);
}

namespace {

class GalleryScroll : public QScrollArea {
public:
    explicit GalleryScroll(QWidget *page) {
        setWidget(page);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        page->setAutoFillBackground(false);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return widget()->heightForWidth(width); }
};

} // namespace

QWidget *GalleryPage::scrollable() { return new GalleryScroll(this); }

void GalleryPage::addHeading(const QString &text) {
    auto *heading = new ui::TextView(_services.ui, TextRole::LabelMedium, text.toUpper(), this);
    _column->addSpacing(8);
    _column->addWidget(heading);
}

void GalleryPage::addWidget(QWidget *widget) { _column->addWidget(widget); }

FlowGrid *GalleryPage::addGrid(int minItemWidth, int spacing) {
    auto *grid = new FlowGrid(minItemWidth, spacing, this);
    _column->addWidget(grid);
    return grid;
}

} // namespace quorvane::tools
