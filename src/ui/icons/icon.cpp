#include "ui/icons/icon.h"

#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"

#include <QPainter>

#include <cmath>

namespace quorvane::ui {

Icon::Icon(UiContext *context, QString name, qreal size, QWidget *parent)
    : QWidget(parent), _context(context), _name(std::move(name)), _size(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _context->follow(this);
}

void Icon::setName(const QString &name) {
    if (name != _name) {
        _name = name;
        update();
    }
}

void Icon::setColor(const QColor &color) {
    _color = color;
    update();
}

void Icon::setIconSize(qreal size) {
    _size = size;
    updateGeometry();
    update();
}

QSize Icon::sizeHint() const {
    const int side = int(std::ceil(_size));
    return QSize(side, side);
}

void Icon::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = _color.isValid() ? _color : _context->theme().colors().ink;
    const bool mirrored = layoutDirection() == Qt::RightToLeft && IconPainter::isDirectional(_name);
    IconPainter::paint(&painter, QRectF(rect()), _name, color, mirrored);
}

} // namespace quorvane::ui
