#include "ui/widgets/blocks/tap_target.h"

#include "ui/ui_context.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace quorvane::ui {

TapTarget::TapTarget(UiContext *context, QWidget *parent) : QWidget(parent), _context(context), _ripple(this, context) {
    _context->follow(this);
    setFocusPolicy(Qt::NoFocus);
}

void TapTarget::setOnTap(std::function<void()> onTap) {
    _onTap = std::move(onTap);
    setFocusPolicy(_onTap ? Qt::StrongFocus : Qt::NoFocus);
    if (_onTap) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    update();
}

QPainterPath TapTarget::tapShape() const {
    QPainterPath path;
    path.addRect(QRectF(rect()));
    return path;
}

void TapTarget::paintInk(QPainter *painter, const QColor &ink) const {
    if (!_onTap) {
        return;
    }
    const QPainterPath shape = tapShape();
    if (_hovered || hasFocus()) {
        paintInkWash(painter, shape, ink, hasFocus() ? 0.7 : 0.45);
    }
    _ripple.paint(painter, shape, ink);
}

void TapTarget::mousePressEvent(QMouseEvent *event) {
    if (!_onTap || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _pressed = true;
    _ripple.press(event->position());
    event->accept();
}

void TapTarget::mouseReleaseEvent(QMouseEvent *event) {
    if (!_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _pressed = false;
    _ripple.release();
    event->accept();
    if (tapShape().contains(event->position())) {
        tap();
    }
}

void TapTarget::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (_onTap && !event->isAutoRepeat() &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select)) {
        event->accept();
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TapTarget::enterEvent(QEnterEvent *event) {
    _hovered = true;
    update();
    QWidget::enterEvent(event);
}

void TapTarget::leaveEvent(QEvent *event) {
    _hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void TapTarget::focusInEvent(QFocusEvent *event) {
    update();
    QWidget::focusInEvent(event);
}

void TapTarget::focusOutEvent(QFocusEvent *event) {
    update();
    QWidget::focusOutEvent(event);
}

void TapTarget::tap() {
    // The callback may delete this widget (a list rebuilt under it): copy it first.
    const auto onTap = _onTap;
    if (onTap) {
        onTap();
    }
}

} // namespace quorvane::ui
