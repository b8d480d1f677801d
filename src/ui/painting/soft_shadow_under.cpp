#include "ui/painting/soft_shadow_under.h"

#include "ui/painting/paint_helpers.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

SoftShadowUnder::SoftShadowUnder(QWidget *target, qreal radius)
    : QWidget(target->parentWidget()), _target(target), _radius(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    _target->installEventFilter(this);
    connect(_target, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

void SoftShadowUnder::setShadow(const BoxShadow &shadow) {
    if (shadow == _shadow) {
        return;
    }
    _shadow = shadow;
    follow();
    update();
}

int SoftShadowUnder::reach() const {
    return int(std::ceil(_shadow.blurRadius + _shadow.spreadRadius + std::max(std::abs(_shadow.offset.x()), std::abs(_shadow.offset.y())))) + 1;
}

void SoftShadowUnder::follow() {
    if (!_target) {
        return;
    }
    QWidget *parent = _target->parentWidget();
    if (parentWidget() != parent) {
        // Without a parent the shadow would be a window of its own: it waits hidden until the widget has one.
        setParent(parent);
    }
    const int margin = reach();
    setGeometry(_target->geometry().adjusted(-margin, -margin, margin, margin));
    setVisible(parent && _target->isVisibleTo(parent));
    stackUnder(_target);
}

bool SoftShadowUnder::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _target) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return false;
}

void SoftShadowUnder::paintEvent(QPaintEvent *) {
    if (!_target) {
        return;
    }
    QPainter painter(this);
    const QRectF box(_target->geometry().translated(-pos()));
    // A theme's blur radius fades out over its whole length, like a drop shadow's; the rings reach half of
    // the blur they are given.
    paintSoftShadow(&painter, box, _radius, _shadow.color, 2 * _shadow.blurRadius, _shadow.offset);
}

} // namespace quorvane::ui
