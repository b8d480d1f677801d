#pragma once

#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QVariantAnimation>

class QPainter;
class QWidget;

namespace quorvane::ui {

class UiContext;

// The ink a tappable surface answers a press with: a circle spreading from where it was pressed, clipped
// to the surface's shape, fading away after the release. Without animations (tests, screenshots) the
// ink shows whole while pressed and goes at once on release. The host repaints as the ink moves and
// calls paint() from its paintEvent.
class InkRipple : public QObject {
    Q_OBJECT
public:
    InkRipple(QWidget *host, const UiContext *context);

    void press(const QPointF &at);
    void release();
    bool isVisible() const;

    // Draws the ink inside `shape` in `color` (its alpha is the ink's full strength).
    void paint(QPainter *painter, const QPainterPath &shape, const QColor &color) const;

private:
    QWidget *_host;
    const UiContext *_context;
    QPointF _origin;
    bool _pressed = false;
    qreal _spread = 0;  // 0 … 1 of the radius that reaches the farthest corner
    qreal _opacity = 0; // 0 … 1
    QVariantAnimation _spreadAnimation;
    QVariantAnimation _fadeAnimation;
};

// The faint wash a hovered or focused surface shows, and the stronger one of a pressed row in a painted
// list (which has no ripple of its own).
void paintInkWash(QPainter *painter, const QPainterPath &shape, const QColor &color, qreal strength);

} // namespace quorvane::ui
