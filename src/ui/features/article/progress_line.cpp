#include "ui/features/article/progress_line.h"

#include "ui/ui_context.h"

#include <QPainter>

#include <algorithm>

namespace quorvane::ui {

ProgressLine::ProgressLine(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _context->follow(this);
    setFixedHeight(3);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ProgressLine::setValue(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (value != _value) {
        _value = value;
        update();
    }
}

void ProgressLine::paintEvent(QPaintEvent *) {
    if (_value <= 0) {
        return;
    }
    QPainter painter(this);
    const qreal filled = width() * _value;
    const qreal left = layoutDirection() == Qt::RightToLeft ? width() - filled : 0;
    painter.fillRect(QRectF(left, 0, filled, 2.5), _context->theme().colors().accent);
}

} // namespace quorvane::ui
