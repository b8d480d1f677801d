#include "ui/features/home/sort_toggle.h"

#include "ui/features/home/home_style.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace quorvane::ui::home {

namespace {

constexpr int kHeight = 38;
constexpr qreal kInset = 3;           // between the border and the fill
constexpr qreal kSegmentPadding = 14; // on both sides of a label
constexpr int kFillDuration = 180;

QFont labelFont(const UiContext &ui) { return homeFont(ui, TextRole::LabelLarge, 13, 700); }

} // namespace

SortToggle::SortToggle(UiContext *context, QWidget *parent)
    : QWidget(parent), _context(context), _animation(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    _context->follow(this);
    _animation->setDuration(kFillDuration);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _fill = value.toReal();
        update();
    });
}

void SortToggle::setState(bool mostRead, QString latestLabel, QString popularLabel) {
    if (latestLabel != _labels[0] || popularLabel != _labels[1]) {
        _labels[0] = std::move(latestLabel);
        _labels[1] = std::move(popularLabel);
        updateGeometry();
        update();
    }
    if (mostRead == _mostRead) {
        return;
    }
    _mostRead = mostRead;
    const qreal target = mostRead ? 1 : 0;
    _animation->stop();
    if (_context->animationsEnabled() && isVisible()) {
        _animation->setStartValue(_fill);
        _animation->setEndValue(target);
        _animation->start();
    } else {
        _fill = target;
        update();
    }
}

qreal SortToggle::segmentWidth(int segment) const {
    return std::ceil(QFontMetricsF(labelFont(*_context)).horizontalAdvance(_labels[segment])) + 2 * kSegmentPadding;
}

QSize SortToggle::sizeHint() const {
    return {int(std::ceil(segmentWidth(0) + segmentWidth(1) + 2 * kInset)), kHeight};
}

QRect SortToggle::segmentRect(int segment) const {
    const qreal first = segmentWidth(0);
    QRectF logical = segment == 0 ? QRectF(kInset, kInset, first, height() - 2 * kInset)
                                  : QRectF(kInset + first, kInset, segmentWidth(1), height() - 2 * kInset);
    if (isRightToLeft()) {
        logical.moveLeft(width() - logical.right());
    }
    return logical.toRect();
}

void SortToggle::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    // The fill slides from one segment to the other, taking the width of each on the way.
    const QRectF a = segmentRect(0);
    const QRectF b = segmentRect(1);
    const QRectF fill(a.left() + (b.left() - a.left()) * _fill, a.top(), a.width() + (b.width() - a.width()) * _fill,
                      a.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(fill, fill.height() / 2, fill.height() / 2);

    painter.setFont(labelFont(*_context));
    for (int segment = 0; segment < 2; ++segment) {
        const bool selected = (segment == 1) == _mostRead;
        painter.setPen(selected ? QColor(Qt::white) : colors.muted);
        painter.drawText(segmentRect(segment), Qt::AlignCenter | Qt::TextSingleLine, _labels[segment]);
    }
}

void SortToggle::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (int segment = 0; segment < 2; ++segment) {
        if (segmentRect(segment).contains(event->position().toPoint())) {
            emit mostReadTapped(segment == 1);
            return;
        }
    }
}

} // namespace quorvane::ui::home
