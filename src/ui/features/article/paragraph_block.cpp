#include "ui/features/article/paragraph_block.h"

#include "ui/features/article/reading_text.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kFadeMillis = 280;
constexpr qreal kBarWidth = 3;

} // namespace

ParagraphBlock::ParagraphBlock(UiContext *context, ReadingText *text, QWidget *parent)
    : QWidget(parent), _context(context), _text(text) {
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(12, 6, 10, 6);
    box->addWidget(text);
    _fade.setDuration(kFadeMillis);
    _fade.setStartValue(0.0);
    _fade.setEndValue(1.0);
    _fade.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(context, &UiContext::changed, this, qOverload<>(&QWidget::update));
}

void ParagraphBlock::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) {
        return;
    }
    _highlighted = highlighted;
    _fade.stop();
    if (_context->animationsEnabled() && isVisible()) {
        _fade.setDirection(highlighted ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        _fade.start();
    }
    update();
}

void ParagraphBlock::paintEvent(QPaintEvent *) {
    const qreal strength = _fade.state() == QAbstractAnimation::Running ? _fade.currentValue().toReal()
                                                                        : (_highlighted ? 1.0 : 0.0);
    if (strength <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor accent = _context->theme().colors().accent;
    const qreal tint = _context->theme().isDark() ? 0.2 : 0.07;
    painter.setBrush(withOpacity(accent, tint * strength));
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    painter.setBrush(withOpacity(accent, strength));
    painter.drawRoundedRect(visualRect(this, QRectF(0, 0, kBarWidth, height())), 1.5, 1.5);
}

void ParagraphBlock::mousePressEvent(QMouseEvent *event) {
    _pressed = event->button() == Qt::LeftButton;
    event->setAccepted(_pressed);
}

void ParagraphBlock::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    _pressed = false;
    if (click) {
        emit tapped();
    }
}

} // namespace quorvane::ui
