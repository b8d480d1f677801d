#include "ui/controls/progress_spinner.h"

#include "ui/ui_context.h"

#include <QPainter>

#include <algorithm>

namespace quorvane::ui {

ProgressSpinner::ProgressSpinner(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _turn.setStartValue(0.0);
    _turn.setEndValue(360.0);
    _turn.setDuration(1100);
    _turn.setLoopCount(-1);
    connect(&_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    _context->follow(this);
    connect(_context, &UiContext::changed, this, &ProgressSpinner::syncAnimation);
}

void ProgressSpinner::syncAnimation() {
    const bool run = isVisible() && _context->animationsEnabled();
    if (run && _turn.state() != QAbstractAnimation::Running) {
        _turn.start();
    } else if (!run && _turn.state() == QAbstractAnimation::Running) {
        _turn.stop();
    }
}

void ProgressSpinner::setColor(const QColor &color) {
    _color = color;
    update();
}

void ProgressSpinner::setStrokeWidth(qreal width) {
    _stroke = width;
    update();
}

void ProgressSpinner::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    syncAnimation();
}

void ProgressSpinner::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    syncAnimation();
}

void ProgressSpinner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = _stroke;
    const qreal side = std::min(width(), height()) - stroke;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    QPen pen(_color.isValid() ? _color : _context->theme().colors().accent, stroke, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const qreal angle = _turn.state() == QAbstractAnimation::Running ? _turn.currentValue().toReal() : 90.0;
    // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(circle, int(-angle * 16), int(-270 * 16));
}

} // namespace quorvane::ui
