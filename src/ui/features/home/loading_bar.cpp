#include "ui/features/home/loading_bar.h"

#include "ui/features/home/home_style.h"
#include "ui/ui_context.h"

#include <QPainter>
#include <QVariantAnimation>

namespace quorvane::ui::home {

LoadingBar::LoadingBar(UiContext *context, QWidget *parent)
    : QWidget(parent), _context(context), _sweep(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _context->follow(this);
    _sweep->setStartValue(-0.4);
    _sweep->setEndValue(1.0);
    _sweep->setDuration(1200);
    _sweep->setLoopCount(-1);
    connect(_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _phase = value.toReal();
        update();
    });
    hide();
}

void LoadingBar::setLoading(bool loading) {
    if (loading == _loading) {
        return;
    }
    _loading = loading;
    setVisible(loading);
    if (loading && _context->animationsEnabled()) {
        _sweep->start();
    } else {
        _sweep->stop();
    }
}

void LoadingBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QColor accent = _context->theme().colors().accent;
    painter.fillRect(rect(), withAlpha(accent, 0.15));
    const qreal segment = width() * 0.4;
    QRectF bar(_phase * width(), 0, segment, height());
    if (isRightToLeft()) {
        bar.moveLeft(width() - bar.right());
    }
    painter.fillRect(bar, accent);
}

} // namespace quorvane::ui::home
