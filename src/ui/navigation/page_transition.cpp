#include "ui/navigation/page_transition.h"

#include <algorithm>

namespace quorvane::ui {

PageFrame PageFrame::at(PageTransition transition, const MotionStyle &motion, qreal progress, QSizeF pageSize,
                        Qt::LayoutDirection direction) {
    progress = std::clamp<qreal>(progress, 0, 1);
    const qreal travelled = motion.pageSlideCurve.valueForProgress(progress);
    PageFrame frame;
    switch (transition) {
    case PageTransition::FadeUpwards:
        frame.opacity = std::clamp<qreal>(motion.pageFadeCurve.valueForProgress(progress), 0, 1);
        frame.offset = QPointF(0, (1 - travelled) * motion.pageRise * pageSize.height());
        break;
    case PageTransition::HorizontalSlide: {
        const qreal side = direction == Qt::RightToLeft ? -1 : 1;
        frame.offset = QPointF(side * (1 - travelled) * pageSize.width(), 0);
        break;
    }
    }
    return frame;
}

} // namespace quorvane::ui
