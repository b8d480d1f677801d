#pragma once

#include "core/theme/story_colors.h"

#include <QColor>

namespace quorvane::ui::saved {

// The orange-red of removing: the delete button of manage mode and the background a swiped row uncovers.
inline QColor removeColor() { return QColor::fromRgba(brand::breaking); }

// `color` with its opacity multiplied by `factor`.
inline QColor faded(QColor color, qreal factor) {
    color.setAlphaF(color.alphaF() * factor);
    return color;
}

// Page metrics: compact below 760 pixels of window width, wide from there.
inline constexpr int wideFrom = 760;
inline constexpr int maxColumnWidth = 940;

} // namespace quorvane::ui::saved
