#pragma once

#include <QEasingCurve>
#include <QPointF>

#include <chrono>

namespace quorvane {

// A cubic-bezier easing through (0,0), `c1`, `c2` and (1,1), as design tools write curves.
inline QEasingCurve cubicEasing(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

// How long things move and how they ease: pages, sheets, dialogs and snack bars. The same in light and
// dark.
struct MotionStyle {
    // A page entering with the fade-upwards transition fades in while it rises by `pageRise` of its
    // own height; leaving, it runs the same way backwards.
    std::chrono::milliseconds pageDuration{300};
    QEasingCurve pageSlideCurve = cubicEasing({0.4, 0.0}, {0.2, 1.0}); // fast out, slow in
    QEasingCurve pageFadeCurve = cubicEasing({0.42, 0.0}, {1.0, 1.0}); // ease in
    qreal pageRise = 0.25;

    // Bottom sheets rise from the bottom edge and sink back; their scrim fades with them.
    std::chrono::milliseconds sheetEnterDuration{250};
    std::chrono::milliseconds sheetExitDuration{200};
    QEasingCurve sheetCurve = cubicEasing({0.0, 0.0}, {0.2, 1.0}); // decelerate

    // Dialogs and their scrim fade in and out.
    std::chrono::milliseconds dialogDuration{150};
    QEasingCurve dialogCurve = cubicEasing({0.0, 0.0}, {0.58, 1.0}); // ease out

    // Snack bars fade in and out.
    std::chrono::milliseconds snackBarFadeDuration{250};
    QEasingCurve snackBarCurve = cubicEasing({0.4, 0.0}, {0.2, 1.0});
};

} // namespace quorvane
