#include "ui/layout/centred_column.h"

#include <QEvent>

#include <algorithm>

namespace quorvane::ui {

CentredColumn::CentredColumn(QWidget *child, int maxWidth, QMargins padding, QWidget *parent)
    : QWidget(parent), _child(child), _maxWidth(maxWidth), _padding(padding) {
    _child->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CentredColumn::setPadding(QMargins padding) {
    if (padding != _padding) {
        _padding = padding;
        updateGeometry();
        placeChild();
    }
}

int CentredColumn::innerWidth(int width) const {
    return std::max(0, std::min(width - _padding.left() - _padding.right(), _maxWidth));
}

int CentredColumn::heightForWidth(int width) const {
    const int inner = innerWidth(width);
    const int child = _child->hasHeightForWidth() ? _child->heightForWidth(inner) : _child->sizeHint().height();
    return child + _padding.top() + _padding.bottom();
}

QSize CentredColumn::sizeHint() const {
    return {_child->sizeHint().width() + _padding.left() + _padding.right(), heightForWidth(width())};
}

void CentredColumn::placeChild() {
    const int inner = innerWidth(width());
    const int left = _padding.left() + (width() - _padding.left() - _padding.right() - inner) / 2;
    _child->setGeometry(left, _padding.top(), inner, std::max(0, height() - _padding.top() - _padding.bottom()));
}

void CentredColumn::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeChild();
}

bool CentredColumn::event(QEvent *event) {
    if (event->type() == QEvent::LayoutRequest) {
        // The child's height for its width changed: ask for room again.
        updateGeometry();
        placeChild();
    }
    return QWidget::event(event);
}

} // namespace quorvane::ui
