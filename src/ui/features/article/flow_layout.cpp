#include "ui/features/article/flow_layout.h"

#include <QWidget>

namespace quorvane::ui {

FlowLayout::FlowLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), _horizontal(horizontalSpacing), _vertical(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem *item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem *item) { _items.append(item); }

QLayoutItem *FlowLayout::itemAt(int index) const {
    return index >= 0 && index < _items.size() ? _items[index] : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index) {
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

void FlowLayout::clear() {
    while (QLayoutItem *item = takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater(); // may be the widget whose tap led here
        }
        delete item;
    }
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem *item : _items) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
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

void FlowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const {
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;

    struct Placed {
        QLayoutItem *item;
        QSize size;
        int x;
    };
    QList<Placed> row;
    int top = area.top();
    int rowHeight = 0;
    int x = 0;
    const auto flush = [&] {
        if (apply) {
            for (const Placed &placed : row) {
                const int y = top + (rowHeight - placed.size.height()) / 2;
                const int left = rtl ? area.right() + 1 - placed.x - placed.size.width() : area.left() + placed.x;
                placed.item->setGeometry(QRect(QPoint(left, y), placed.size));
            }
        }
        row.clear();
    };
    for (QLayoutItem *item : _items) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint().boundedTo(QSize(std::max(area.width(), 0), QWIDGETSIZE_MAX));
        if (!row.isEmpty() && x + _horizontal + hint.width() > area.width()) {
            flush();
            top += rowHeight + _vertical;
            rowHeight = 0;
            x = 0;
        } else if (!row.isEmpty()) {
            x += _horizontal;
        }
        row.append({item, hint, x});
        x += hint.width();
        rowHeight = std::max(rowHeight, hint.height());
    }
    flush();
    return top + rowHeight - rect.top() + margins.bottom();
}

} // namespace quorvane::ui
