#include "ui/layout/wrap_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace quorvane::ui {

WrapLayout::WrapLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), _horizontal(horizontalSpacing), _vertical(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    while (QLayoutItem *item = takeAt(0)) {
        delete item;
    }
}

void WrapLayout::setSpacings(int horizontal, int vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
    invalidate();
}

void WrapLayout::addItem(QLayoutItem *item) {
    _items.append(item);
}

QLayoutItem *WrapLayout::itemAt(int index) const {
    return index >= 0 && index < _items.size() ? _items[index] : nullptr;
}

QLayoutItem *WrapLayout::takeAt(int index) {
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

void WrapLayout::clear() {
    while (QLayoutItem *item = takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    invalidate();
}

int WrapLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const {
    // One line of everything; the height for the real width comes from heightForWidth.
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : _items) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        width += (width > 0 ? _horizontal : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : _items) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void WrapLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect &rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QWidget *host = parentWidget();
    const bool rightToLeft = host && host->layoutDirection() == Qt::RightToLeft;

    struct Placed {
        QLayoutItem *item;
        QSize size;
        int x; // from the leading edge
    };
    QList<Placed> line;
    int top = 0;
    int lineHeight = 0;
    int x = 0;
    // Places the finished line, each item centred vertically in it.
    const auto flush = [&] {
        if (apply) {
            for (const Placed &placed : line) {
                const int y = area.top() + top + (lineHeight - placed.size.height()) / 2;
                const int left = rightToLeft ? area.right() + 1 - placed.x - placed.size.width() : area.left() + placed.x;
                placed.item->setGeometry(QRect(QPoint(left, y), placed.size));
            }
        }
        line.clear();
    };
    for (QLayoutItem *item : _items) {
        if (item->isEmpty()) {
            continue;
        }
        QSize size = item->sizeHint();
        size.setWidth(std::min(size.width(), std::max(0, area.width())));
        if (!line.isEmpty() && x + _horizontal + size.width() > area.width()) {
            flush();
            top += lineHeight + _vertical;
            lineHeight = 0;
            x = 0;
        } else if (!line.isEmpty()) {
            x += _horizontal;
        }
        line.append({item, size, x});
        x += size.width();
        lineHeight = std::max(lineHeight, size.height());
    }
    flush();
    const QMargins margins = contentsMargins();
    return top + lineHeight + margins.top() + margins.bottom();
}

} // namespace quorvane::ui
