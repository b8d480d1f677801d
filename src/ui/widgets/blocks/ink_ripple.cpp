#include "ui/widgets/blocks/ink_ripple.h"

#include "ui/ui_context.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kSpreadMs = 260;
constexpr int kFadeMs = 220;

qreal farthestCorner(const QRectF &box, const QPointF &from) {
    qreal best = 0;
    for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        best = std::max(best, std::hypot(corner.x() - from.x(), corner.y() - from.y()));
    }
    return best;
}

} // namespace

InkRipple::InkRipple(QWidget *host, const UiContext *context) : QObject(host), _host(host), _context(context) {
    _spreadAnimation.setStartValue(0.0);
    _spreadAnimation.setEndValue(1.0);
    _spreadAnimation.setDuration(kSpreadMs);
    _spreadAnimation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_spreadAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _spread = value.toReal();
        _host->update();
    });
    _fadeAnimation.setStartValue(1.0);
    _fadeAnimation.setEndValue(0.0);
    _fadeAnimation.setDuration(kFadeMs);
    connect(&_fadeAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _opacity = value.toReal();
        _host->update();
    });
}

void InkRipple::press(const QPointF &at) {
    _origin = at;
    _pressed = true;
    _opacity = 1;
    _fadeAnimation.stop();
    if (_context->animationsEnabled()) {
        _spread = 0;
        _spreadAnimation.start();
    } else {
        _spread = 1;
    }
    _host->update();
}

void InkRipple::release() {
    if (!_pressed) {
        return;
    }
    _pressed = false;
    if (_context->animationsEnabled()) {
        // The ink finishes spreading while it fades.
        if (_spreadAnimation.state() == QAbstractAnimation::Running) {
            _spreadAnimation.setCurrentTime(std::max(_spreadAnimation.currentTime(), kSpreadMs / 2));
        }
        _fadeAnimation.start();
    } else {
        _opacity = 0;
    }
    _host->update();
}

bool InkRipple::isVisible() const { return _opacity > 0; }

void InkRipple::paint(QPainter *painter, const QPainterPath &shape, const QColor &color) const {
    if (!isVisible()) {
        return;
    }
    const QRectF box = shape.boundingRect();
    const qreal radius = farthestCorner(box, _origin) * std::max<qreal>(_spread, 0.15);
    QColor ink = color;
    ink.setAlphaF(color.alphaF() * _opacity);
    QPainterPath circle;
    circle.addEllipse(_origin, radius, radius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink);
    painter->drawPath(shape.intersected(circle));
    painter->restore();
}

void paintInkWash(QPainter *painter, const QPainterPath &shape, const QColor &color, qreal strength) {
    if (strength <= 0) {
        return;
    }
    QColor wash = color;
    wash.setAlphaF(color.alphaF() * std::clamp<qreal>(strength, 0, 1));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(wash);
    painter->drawPath(shape);
    painter->restore();
}

} // namespace quorvane::ui
