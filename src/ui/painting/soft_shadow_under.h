#pragma once

#include "core/theme/app_theme.h"

#include <QPointer>
#include <QWidget>

namespace quorvane::ui {

// A soft shadow under a widget: a sibling just below it in the stacking order, covering the area the
// shadow reaches, painted after the parent's own background. It follows the widget as it moves, resizes,
// shows, hides and changes parent, and goes away with it. Unlike a graphics effect it keeps no picture of
// the widget and does not render the widget again on every repaint.
class SoftShadowUnder : public QWidget {
public:
    // `radius` is the corner radius of the widget's outline.
    SoftShadowUnder(QWidget *target, qreal radius);

    void setShadow(const BoxShadow &shadow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int reach() const;
    void follow();

    QPointer<QWidget> _target;
    qreal _radius;
    BoxShadow _shadow;
};

} // namespace quorvane::ui
