/*
 * A horizontal slider that keeps its value inside a range and draws itself from its fields. Owners
 * set range, value and label silently; mouse and arrow keys go through dragTo(), which snaps to a
 * step and emits moved(). That split lets an owner write a value back in answer to moved() without
 * a loop. In right-to-left layouts, pointer, keys and painting are mirrored together.
 */
#include "ui/widgets/read_aloud/track_slider.h"

#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kThumbRadius = 9;
constexpr qreal kTrackHeight = 5;

} // namespace

TrackSlider::TrackSlider(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // qOverload<> picks the update() without arguments, as the name alone is ambiguous.
    connect(context, &UiContext::changed, this, qOverload<>(&QWidget::update));
}

void TrackSlider::setRange(double minimum, double maximum, int divisions) {
    _minimum = minimum;
    // Keeps the maximum at or above the minimum, which std::clamp requires; a range given as 2 to
    // 1 becomes 2 to 2.
    _maximum = std::max(maximum, minimum);
    _divisions = std::max(0, divisions);
    setValue(_value);
}

void TrackSlider::setValue(double value) {
    // NaN needs its own case, because std::clamp would let it through. The value is not snapped,
    // so an owner may place the thumb between steps.
    const double clamped = std::isnan(value) ? _minimum : std::clamp(value, _minimum, _maximum);
    if (clamped != _value) {
        _value = clamped;
        update();
    }
}

void TrackSlider::setValueLabel(const QString &label) {
    if (label != _valueLabel) {
        _valueLabel = label;
        update();
    }
}

double TrackSlider::snapped(double value) const {
    value = std::clamp(value, _minimum, _maximum);
    if (_divisions > 0 && _maximum > _minimum) {
        const double step = (_maximum - _minimum) / _divisions;
        // From 0.5 to 2 in 6 divisions the step is 0.25; 1.1 lies 2.4 steps up, rounds to 2 and
        // gives 1.0. The last clamp removes rounding error at the ends.
        value = _minimum + std::round((value - _minimum) / step) * step;
    }
    return std::clamp(value, _minimum, _maximum);
}

QRectF TrackSlider::track() const {
    // Inset by 11 on both sides so the thumb fits at the ends; at height 48 the line is centred on
    // y = 28.
    return QRectF(kThumbRadius + 2, height() - 20 - kTrackHeight / 2, width() - 2 * (kThumbRadius + 2), kTrackHeight);
}

double TrackSlider::valueAt(qreal x) const {
    const QRectF line = track();
    qreal fraction = line.width() > 0 ? (x - line.left()) / line.width() : 0;
    if (layoutDirection() == Qt::RightToLeft) {
        fraction = 1 - fraction;
    }
    return _minimum + std::clamp<qreal>(fraction, 0, 1) * (_maximum - _minimum);
}

void TrackSlider::dragTo(double value) {
    _value = snapped(value);
    update();
    emit moved(_value);
}

void TrackSlider::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Set before dragTo(), so a listener to moved() already sees the drag and leaves the value
    // alone.
    _dragging = true;
    dragTo(valueAt(event->position().x()));
}

void TrackSlider::mouseMoveEvent(QMouseEvent *event) {
    if (_dragging) {
        const double next = snapped(valueAt(event->position().x()));
        // Both sides were snapped by the same arithmetic, so exact comparison works and moves
        // within one step emit nothing.
        if (next != _value) {
            dragTo(next);
        }
    }
}

void TrackSlider::mouseReleaseEvent(QMouseEvent *) {
    _dragging = false;
    update();
}

void TrackSlider::keyPressEvent(QKeyEvent *event) {
    // Without divisions a key press moves a twentieth of the range.
    const double step = _divisions > 0 ? (_maximum - _minimum) / _divisions : (_maximum - _minimum) / 20;
    int direction = 0;
    if (event->key() == Qt::Key_Right) {
        direction = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    } else if (event->key() == Qt::Key_Left) {
        direction = layoutDirection() == Qt::RightToLeft ? 1 : -1;
    }
    if (direction == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    dragTo(_value + direction * step);
}

void TrackSlider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor accent = _context->theme().colors().accent;
    const QRectF line = track();
    const qreal fraction = _maximum > _minimum ? (_value - _minimum) / (_maximum - _minimum) : 0;
    painter.setBrush(withOpacity(accent, 0.22));
    painter.drawRoundedRect(line, kTrackHeight / 2, kTrackHeight / 2);
    const QRectF filled = visualRect(this, QRectF(line.left(), line.top(), line.width() * fraction, line.height()));
    painter.setBrush(accent);
    painter.drawRoundedRect(filled, kTrackHeight / 2, kTrackHeight / 2);
    if (_divisions > 0 && _divisions <= 40) {
        painter.setBrush(withOpacity(Qt::white, 0.7));
        for (int i = 1; i < _divisions; ++i) {
            // Evenly spaced inner marks look the same mirrored, so they need no visualRect().
            const qreal x = line.left() + line.width() * i / _divisions;
            painter.drawEllipse(QPointF(x, line.center().y()), 1.2, 1.2);
        }
    }
    const qreal thumbX = visualRect(this, QRectF(line.left() + line.width() * fraction, 0, 0, 0)).left();
    const QPointF centre(thumbX, line.center().y());
    painter.setBrush(accent);
    painter.drawEllipse(centre, kThumbRadius, kThumbRadius);
    if (hasFocus() || _dragging) {
        painter.setBrush(withOpacity(accent, 0.16));
        painter.drawEllipse(centre, kThumbRadius + 6, kThumbRadius + 6);
    }
    if (_dragging && !_valueLabel.isEmpty()) {
        painter.setFont(pixelFont(*_context, 11.5, 700));
        const QFontMetricsF metrics(painter.font());
        // Seven pixels of padding each side; at height 48 it spans y = 1 to 16, three above the
        // thumb's top at 19.
        const QRectF bubble(centre.x() - metrics.horizontalAdvance(_valueLabel) / 2 - 7, 1,
                            metrics.horizontalAdvance(_valueLabel) + 14, centre.y() - kThumbRadius - 4);
        painter.setBrush(accent);
        painter.drawRoundedRect(bubble, 6, 6);
        painter.setPen(Qt::white);
        painter.drawText(bubble, Qt::AlignCenter, _valueLabel);
    }
}

} // namespace quorvane::ui
