#pragma once

#include <QPointF>
#include <Qt>

namespace quorvane::ui {

// Follows a drag on a list row that may swipe it away. The drag becomes a swipe once the pointer has
// moved `slop` pixels, more sideways than up or down; the row then follows the pointer, but only from
// the end towards the start of the reading direction (leftwards in left-to-right layouts, rightwards in
// right-to-left ones). Released past the threshold, the row goes; short of it, it springs back.
class RowSwipe {
public:
    static constexpr qreal slop = 8;
    // The row goes when swiped this part of its width, or `maxThreshold` pixels on wide rows.
    static constexpr qreal thresholdFraction = 0.4;
    static constexpr qreal maxThreshold = 160;

    // A press at `at` on a row `rowWidth` wide.
    void press(QPointF at, qreal rowWidth, Qt::LayoutDirection direction);
    // The pointer moved; whether the drag is (now) a swipe.
    bool move(QPointF at);
    // The drag ended: whether the row goes. Resets the tracker either way.
    bool release();
    void cancel();

    bool isTracking() const { return _tracking; }
    bool isSwiping() const { return _swiping; }
    // Moved too far up or down first: a scroll or a stray drag, never a swipe or a tap.
    bool isAbandoned() const { return _abandoned; }
    // The row's horizontal offset now: negative to the left, positive to the right, 0 unless swiping.
    qreal offset() const { return _swiping ? _offset : 0; }
    qreal threshold() const;
    // How far the swipe has gone towards its threshold, 0 … 1.
    qreal progress() const;

private:
    bool _tracking = false;
    bool _swiping = false;
    bool _abandoned = false;
    QPointF _origin;
    qreal _width = 0;
    Qt::LayoutDirection _direction = Qt::LeftToRight;
    qreal _offset = 0;
};

} // namespace quorvane::ui
