#include "ui/features/saved/row_swipe.h"

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

void RowSwipe::press(QPointF at, qreal rowWidth, Qt::LayoutDirection direction) {
    _tracking = true;
    _swiping = false;
    _abandoned = false;
    _origin = at;
    _width = rowWidth;
    _direction = direction;
    _offset = 0;
}

bool RowSwipe::move(QPointF at) {
    if (!_tracking || _abandoned) {
        return false;
    }
    const QPointF delta = at - _origin;
    if (!_swiping) {
        if (std::abs(delta.x()) < slop && std::abs(delta.y()) < slop) {
            return false;
        }
        if (std::abs(delta.y()) >= std::abs(delta.x())) {
            _abandoned = true;
            return false;
        }
        _swiping = true;
    }
    // Only towards the start: the end-to-start sign is negative in left-to-right layouts.
    const qreal towardsStart = _direction == Qt::RightToLeft ? delta.x() : -delta.x();
    const qreal travel = std::clamp(towardsStart, 0.0, _width);
    _offset = _direction == Qt::RightToLeft ? travel : -travel;
    return true;
}

qreal RowSwipe::threshold() const { return std::min(_width * thresholdFraction, maxThreshold); }

qreal RowSwipe::progress() const {
    const qreal limit = threshold();
    return limit > 0 ? std::clamp(std::abs(offset()) / limit, 0.0, 1.0) : 0.0;
}

bool RowSwipe::release() {
    const bool goes = _swiping && threshold() > 0 && std::abs(_offset) >= threshold();
    cancel();
    return goes;
}

void RowSwipe::cancel() {
    _tracking = false;
    _swiping = false;
    _abandoned = false;
    _offset = 0;
}

} // namespace quorvane::ui
