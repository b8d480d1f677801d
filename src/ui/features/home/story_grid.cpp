#include "ui/features/home/story_grid.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace quorvane::ui::home {

namespace {

const void *recordOf(const NewsArticle &story) { return &story.id(); }

} // namespace

StoryGrid::StoryGrid(CardFactory factory, QWidget *parent) : QWidget(parent), _factory(std::move(factory)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StoryGrid::setStories(QList<NewsArticle> stories) {
    const bool sameCount = stories.size() == _stories.size();
    bool same = sameCount;
    for (qsizetype i = 0; same && i < stories.size(); ++i) {
        same = recordOf(stories[i]) == recordOf(_stories[i]);
    }
    if (same) {
        return;
    }
    for (auto it = _cards.cbegin(); it != _cards.cend(); ++it) {
        _reusable.insert(recordOf(_stories[it.key()]), it.value());
    }
    _cards.clear();
    _stories = std::move(stories);
    if (!sameCount) {
        updateGeometry();
    }
    realize();
    for (QWidget *card : std::as_const(_reusable)) {
        dropCard(card);
    }
    _reusable.clear();
}

void StoryGrid::setShape(Shape shape) {
    if (shape == _shape) {
        return;
    }
    _shape = shape;
    updateGeometry();
    realize();
}

void StoryGrid::rebuildCards() {
    for (QWidget *card : std::as_const(_cards)) {
        dropCard(card);
    }
    _cards.clear();
    realize();
}

int StoryGrid::rowCount() const {
    const int columns = std::max(1, _shape.columns);
    return int((_stories.size() + columns - 1) / columns);
}

int StoryGrid::heightForWidth(int) const {
    const int rows = rowCount();
    return rows == 0 ? 0 : rows * _shape.rowHeight + (rows - 1) * _shape.spacing;
}

QSize StoryGrid::sizeHint() const { return {width(), heightForWidth(width())}; }

QRect StoryGrid::cellRect(int index) const {
    const int columns = std::max(1, _shape.columns);
    const int cellWidth = std::max(0, (width() - (columns - 1) * _shape.spacing) / columns);
    const int row = index / columns;
    const int column = index % columns;
    const QRect cell(column * (cellWidth + _shape.spacing), row * (_shape.rowHeight + _shape.spacing), cellWidth,
                     _shape.rowHeight);
    return QStyle::visualRect(layoutDirection(), rect(), cell);
}

QRect StoryGrid::bandInView() const {
    if (!_scrollArea) {
        return rect();
    }
    QWidget *viewport = _scrollArea->viewport();
    const QRect view(mapFrom(viewport, QPoint(0, 0)), viewport->size());
    const int margin = view.height() / 2;
    return view.adjusted(0, -margin, 0, margin).intersected(rect());
}

void StoryGrid::realize() {
    if (_stories.isEmpty() || width() <= 0) {
        for (QWidget *card : std::as_const(_cards)) {
            dropCard(card);
        }
        _cards.clear();
        return;
    }
    const QRect band = isVisible() ? bandInView() : QRect();
    const int pitch = _shape.rowHeight + _shape.spacing;
    const int columns = std::max(1, _shape.columns);
    int first = 0;
    int last = -1;
    if (!band.isEmpty()) {
        first = std::max(0, band.top() / pitch) * columns;
        last = std::min(int(_stories.size()) - 1, (band.bottom() / pitch + 1) * columns - 1);
    }
    for (auto it = _cards.begin(); it != _cards.end();) {
        if (it.key() < first || it.key() > last) {
            dropCard(it.value());
            it = _cards.erase(it);
        } else {
            ++it;
        }
    }
    for (int index = first; index <= last; ++index) {
        QWidget *card = _cards.value(index);
        if (!card) {
            card = _reusable.take(recordOf(_stories[index]));
            if (!card) {
                card = _factory(_stories[index], this);
            }
            _cards.insert(index, card);
        }
        card->setGeometry(cellRect(index));
        card->show();
    }
}

void StoryGrid::dropCard(QWidget *card) {
    // A card may be the one whose tap led here; it goes once its event has been handled.
    card->hide();
    card->deleteLater();
}

void StoryGrid::resizeEvent(QResizeEvent *) { realize(); }

// Sections above the grid grew or shrank.
void StoryGrid::moveEvent(QMoveEvent *) { realize(); }

void StoryGrid::showEvent(QShowEvent *) {
    watchScrollArea();
    realize();
}

void StoryGrid::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        realize();
    }
    QWidget::changeEvent(event);
}

void StoryGrid::watchScrollArea() {
    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = parentWidget(); w && !area; w = w->parentWidget()) {
        area = qobject_cast<QAbstractScrollArea *>(w);
    }
    if (area == _scrollArea) {
        return;
    }
    if (_scrollArea) {
        _scrollArea->verticalScrollBar()->disconnect(this);
        _scrollArea->viewport()->removeEventFilter(this);
    }
    _scrollArea = area;
    if (area) {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &StoryGrid::realize);
        area->viewport()->installEventFilter(this);
    }
}

bool StoryGrid::eventFilter(QObject *watched, QEvent *event) {
    if (_scrollArea && watched == _scrollArea->viewport() && event->type() == QEvent::Resize) {
        realize();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvane::ui::home
