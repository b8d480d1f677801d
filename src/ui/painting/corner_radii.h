#pragma once

#include <QPainterPath>
#include <QRectF>

namespace quorvane::ui {

// The radius of each corner of a rounded rectangle, named by the physical corner.
struct CornerRadii {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static CornerRadii all(qreal radius) { return {radius, radius, radius, radius}; }
    static CornerRadii top(qreal radius) { return {radius, radius, 0, 0}; }
    bool isZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }

    // The outline of `rect` with these corners; radii too large for the rectangle shrink to fit.
    QPainterPath path(const QRectF &rect) const;

    friend bool operator==(const CornerRadii &, const CornerRadii &) = default;
};

} // namespace quorvane::ui
