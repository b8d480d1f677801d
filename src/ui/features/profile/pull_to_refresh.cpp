/*
 * Watches the wheel and mouse events of a scroll view's viewport and emits pulled() when an upward
 * pull at the top goes far enough. Wheel travel adds up over events, whereas a drag is judged
 * once, on release. Events are passed on, not consumed, so the view still handles them.
 */
#include "ui/features/profile/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace quorvane::ui {

PullToRefresh::PullToRefresh(QAbstractScrollArea *view) : QObject(view), _view(view) {
    // A scroll area receives its wheel and mouse input on the viewport, so a filter on the view
    // itself would miss it.
    view->viewport()->installEventFilter(this);
}

bool PullToRefresh::atTop() const {
    const QScrollBar *bar = _view->verticalScrollBar();
    return bar->value() <= bar->minimum();
}

bool PullToRefresh::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::Wheel: {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        if (delta > 0 && atTop()) {
            _wheel += delta;
            if (_wheel >= wheelThreshold) {
                // Two notches of 120 reach 240; starting over makes the next pull need the full
                // travel again.
                _wheel = 0;
                emit pulled();
            }
        } else {
            _wheel = 0;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        _dragging = mouse->button() == Qt::LeftButton && atTop();
        _dragStart = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (_dragging && mouse->position().toPoint().y() - _dragStart.y() >= dragThreshold) {
            emit pulled();
        }
        _dragging = false;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvane::ui
