#include "ui/overlays/snack_bar.h"

#include "ui/painting/corner_radii.h"
#include "ui/ui_context.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

SnackBar::SnackBar(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _context->follow(this);
}

void SnackBar::setText(const QString &text) {
    _paragraph.setText(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

void SnackBar::setOpacity(qreal opacity) {
    _opacity = opacity;
    update();
}

void SnackBar::sync() const {
    const SnackBarStyle &style = _context->theme().snackBar();
    _paragraph.setFont(_context->font(style.textStyle));
    _paragraph.setLineHeight(_context->lineHeight(style.textStyle));
    _paragraph.setMaxLines(style.maxLines);
    _paragraph.setDefaultDirection(layoutDirection());
}

int SnackBar::heightForWidth(int width) const {
    sync();
    const QMarginsF padding = _context->theme().snackBar().padding;
    _paragraph.layOut(width - padding.left() - padding.right());
    return int(std::ceil(_paragraph.height() + padding.top() + padding.bottom()));
}

void SnackBar::paintEvent(QPaintEvent *) {
    sync();
    const SnackBarStyle &style = _context->theme().snackBar();
    const QMarginsF padding = style.padding;
    _paragraph.layOut(width() - padding.left() - padding.right());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(_opacity);
    painter.fillPath(CornerRadii::all(style.radius).path(QRectF(rect())), style.background);
    const qreal top = (height() - _paragraph.height()) / 2;
    _paragraph.draw(&painter, QPointF(padding.left(), top), style.textColor);
}

void SnackBar::mousePressEvent(QMouseEvent *event) {
    // The page under a snack bar is not pressed through it.
    event->accept();
}

} // namespace quorvane::ui
