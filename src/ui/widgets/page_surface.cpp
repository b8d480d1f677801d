#include "ui/widgets/page_surface.h"

#include <QPainter>

namespace quorvane::ui {

PageSurface::PageSurface(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageSurface::setColor(const QColor &color) {
    if (_color != color) {
        _color = color;
        update();
    }
}

void PageSurface::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), _color);
}

} // namespace quorvane::ui
