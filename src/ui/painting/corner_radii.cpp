#include "ui/painting/corner_radii.h"

#include <algorithm>

namespace quorvane::ui {

QPainterPath CornerRadii::path(const QRectF &rect) const {
    QPainterPath path;
    if (rect.isEmpty()) {
        return path;
    }
    // Neighbouring corners never overlap: scale every radius down by the same factor if needed.
    const qreal w = rect.width();
    const qreal h = rect.height();
    qreal scale = 1;
    const auto fit = [&scale](qreal length, qreal a, qreal b) {
        if (a + b > length) {
            scale = std::min(scale, length / (a + b));
        }
    };
    fit(w, topLeft, topRight);
    fit(w, bottomLeft, bottomRight);
    fit(h, topLeft, bottomLeft);
    fit(h, topRight, bottomRight);
    const qreal tl = std::max<qreal>(0, topLeft * scale);
    const qreal tr = std::max<qreal>(0, topRight * scale);
    const qreal br = std::max<qreal>(0, bottomRight * scale);
    const qreal bl = std::max<qreal>(0, bottomLeft * scale);

    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    if (tr > 0) {
        path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    }
    path.lineTo(rect.right(), rect.bottom() - br);
    if (br > 0) {
        path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    }
    path.lineTo(rect.left() + bl, rect.bottom());
    if (bl > 0) {
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    }
    path.lineTo(rect.left(), rect.top() + tl);
    if (tl > 0) {
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    }
    path.closeSubpath();
    return path;
}

} // namespace quorvane::ui
