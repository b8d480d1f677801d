#include "ui/lists/lazy_column.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace quorvane::ui {

LazyColumn::LazyColumn(QWidget *parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LazyColumn::setItems(int count, Builder builder, Extent extent) {
    dropAll();
    _count = std::max(0, count);
    _builder = std::move(builder);
    _extent = std::move(extent);
    _measuredWidth = -1;
    _totals.clear();
    updateGeometry();
    update();
    refresh();
}

void LazyColumn::remeasure() {
    _measuredWidth = -1;
    _totals.clear();
    updateGeometry();
    update();
    refresh();
}

void LazyColumn::setSpacing(int spacing) {
    if (spacing != _spacing) {
        _spacing = spacing;
        _measuredWidth = -1;
        _totals.clear();
        updateGeometry();
        refresh();
    }
}

void LazyColumn::setDividerColor(const QColor &color) {
    _dividerColor = color;
    update();
}

QWidget *LazyColumn::itemWidget(int index) const {
    const auto found = _built.find(index);
    return found == _built.end() ? nullptr : found->second;
}

QRect LazyColumn::itemRect(int index) const {
    if (index < 0 || index >= _count) {
        return {};
    }
    measure(width());
    return QRect(0, _tops[index], width(), _tops[index + 1] - _tops[index] - (index + 1 < _count ? _spacing : 0));
}

void LazyColumn::measure(int width) const {
    if (width == _measuredWidth && _tops.size() == _count + 1) {
        return;
    }
    _tops.resize(_count + 1);
    int top = 0;
    for (int index = 0; index < _count; ++index) {
        _tops[index] = top;
        top += std::max(0, _extent ? _extent(index, width) : 0);
        if (index + 1 < _count) {
            top += _spacing;
        }
    }
    _tops[_count] = top;
    _measuredWidth = width;
}

int LazyColumn::heightForWidth(int width) const {
    if (width == _measuredWidth && _tops.size() == _count + 1) {
        return _tops.constLast();
    }
    // Layouts ask about several widths in a row; remember the totals rather than re-measure.
    if (const auto known = _totals.constFind(width); known != _totals.cend()) {
        return *known;
    }
    int total = 0;
    for (int index = 0; index < _count; ++index) {
        total += std::max(0, _extent ? _extent(index, width) : 0) + (index + 1 < _count ? _spacing : 0);
    }
    if (_totals.size() > 8) {
        _totals.clear();
    }
    _totals.insert(width, total);
    return total;
}

QSize LazyColumn::sizeHint() const {
    return QSize(0, heightForWidth(width()));
}

void LazyColumn::attachToScrollArea() {
    QAbstractScrollArea *found = nullptr;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor); area && area->viewport()->isAncestorOf(this)) {
            found = area;
            break;
        }
    }
    if (found == _area) {
        return;
    }
    if (_area) {
        _area->verticalScrollBar()->disconnect(this);
        _area->viewport()->removeEventFilter(this);
    }
    _area = found;
    if (_area) {
        _area->viewport()->installEventFilter(this);
        connect(_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyColumn::refresh);
        connect(_area->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LazyColumn::scheduleRefresh);
    }
}

void LazyColumn::refresh() {
    if (!isVisible() || _count == 0) {
        return;
    }
    measure(width());
    QRect sight = rect();
    int reach = 0;
    if (_area) {
        const QWidget *viewport = _area->viewport();
        const QPoint origin = mapTo(viewport, QPoint(0, 0));
        sight = QRect(-origin, viewport->size());
        reach = viewport->height();
    }
    // Build what is within half a screen of the view; keep what was built until it is a screen and a
    // half away, so that scrolling to and fro does not rebuild the same rows.
    const int buildTop = sight.top() - reach / 2;
    const int buildBottom = sight.bottom() + reach / 2;
    const int keepTop = sight.top() - reach - reach / 2;
    const int keepBottom = sight.bottom() + reach + reach / 2;

    for (auto it = _built.begin(); it != _built.end();) {
        const int top = _tops[it->first];
        const int bottom = _tops[it->first + 1];
        if (bottom < keepTop || top > keepBottom) {
            // Deleted later: the widget may be the one whose tap led here.
            it->second->hide();
            it->second->deleteLater();
            it = _built.erase(it);
        } else {
            ++it;
        }
    }

    // The first item whose bottom reaches the build range, by binary search over the tops.
    const auto first = std::upper_bound(_tops.cbegin() + 1, _tops.cend(), buildTop) - (_tops.cbegin() + 1);
    for (int index = int(first); index < _count && _tops[index] <= buildBottom; ++index) {
        if (!_built.contains(index) && _builder) {
            QWidget *widget = _builder(index);
            if (!widget) {
                continue;
            }
            widget->setParent(this);
            _built.emplace(index, widget);
        }
    }
    for (const auto &[index, widget] : _built) {
        widget->setGeometry(itemRect(index));
        if (widget->isHidden()) {
            widget->show();
        }
    }
}

void LazyColumn::scheduleRefresh() {
    if (_refreshPending) {
        return;
    }
    _refreshPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _refreshPending = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void LazyColumn::dropAll() {
    for (const auto &[index, widget] : _built) {
        widget->hide();
        widget->deleteLater();
    }
    _built.clear();
}

void LazyColumn::paintEvent(QPaintEvent *event) {
    if (!_dividerColor.isValid() || _count < 2) {
        return;
    }
    measure(width());
    QPainter painter(this);
    const QRect exposed = event->rect();
    for (int index = 1; index < _count; ++index) {
        // The middle of the room above the item (the room itself when it is one pixel).
        const int y = _tops[index] - (_spacing + 1) / 2;
        if (y < exposed.top()) {
            continue;
        }
        if (y > exposed.bottom()) {
            break;
        }
        painter.fillRect(QRect(0, y, width(), 1), _dividerColor);
    }
}

void LazyColumn::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    refresh();
}

void LazyColumn::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    scheduleRefresh();
}

void LazyColumn::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    attachToScrollArea();
    refresh();
}

bool LazyColumn::eventFilter(QObject *watched, QEvent *event) {
    if (_area && watched == _area->viewport() && event->type() == QEvent::Resize) {
        scheduleRefresh();
    }
    return QWidget::eventFilter(watched, event);
}

bool LazyColumn::event(QEvent *event) {
    if (event->type() == QEvent::ParentChange) {
        attachToScrollArea();
    }
    return QWidget::event(event);
}

} // namespace quorvane::ui
