#pragma once

#include "core/theme/component_styles.h"
#include "core/theme/motion.h"

#include <QPointF>
#include <QSizeF>

namespace quorvane::ui {

// How an entering page is drawn partway through its transition: `progress` 0 is the start, 1 the page
// in place. A leaving page runs the same frames backwards.
//
// Fade upwards: the page fades in while it rises by MotionStyle::pageRise of its height. Horizontal
// slide: the page slides in from the trailing edge, fully opaque.
struct PageFrame {
    qreal opacity = 1;
    QPointF offset;

    static PageFrame at(PageTransition transition, const MotionStyle &motion, qreal progress, QSizeF pageSize,
                        Qt::LayoutDirection direction);
};

} // namespace quorvane::ui
