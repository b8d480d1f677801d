/*
 * Paints a fixed-height button that shows either its label, with an optional arrow, or a spinner,
 * and passes taps to the callback given at construction. setBusy switches between the two looks,
 * disables the widget while busy and drives a looping animation whose value changes ask for
 * repaints; paintEvent then reads the current angle from it. sizeHint and paintEvent measure the
 * label with the same font and arrow sizes, so those must change together.
 */
#include "ui/features/profile/auth_submit_button.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kHeight = 52;
constexpr qreal kRadius = 16;
constexpr qreal kArrowSize = 18;
constexpr qreal kArrowGap = 8;
constexpr int kSpinnerSize = 22;

} // namespace

AuthSubmitButton::AuthSubmitButton(UiContext *context, QString label, QColor fill, bool arrow,
                                   std::function<void()> onPress, QWidget *parent)
    : TapTarget(context, parent), _label(std::move(label)), _fill(std::move(fill)), _arrow(arrow) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_label);
    setOnTap(std::move(onPress));
    _turn.setStartValue(0.0);
    _turn.setEndValue(360.0);
    _turn.setDuration(1100);
    _turn.setLoopCount(-1);
    // QWidget::update is overloaded; qOverload<> picks the one without arguments, and the signal's
    // value is dropped.
    connect(&_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void AuthSubmitButton::setLabel(const QString &label) {
    _label = label;
    setAccessibleName(label);
    // A new label changes the width that sizeHint reports, so the layout has to ask again.
    updateGeometry();
    update();
}

void AuthSubmitButton::setBusy(bool busy) {
    _busy = busy;
    setEnabled(!busy);
    // With animations off the spinner is still drawn, but paintEvent gives it a fixed angle.
    if (busy && context()->animationsEnabled()) {
        _turn.start();
    } else {
        _turn.stop();
    }
    update();
}

QSize AuthSubmitButton::sizeHint() const {
    const QFontMetricsF metrics(pixelFont(*context(), 15, 700));
    // The 48 leaves 24 pixels at each side. A label 100 wide with an arrow gives 100 + 8 + 18 + 48
    // = 174.
    const qreal width = metrics.horizontalAdvance(_label) + (_arrow ? kArrowGap + kArrowSize : 0) + 48;
    return QSize(int(std::ceil(width)), kHeight);
}

QSize AuthSubmitButton::minimumSizeHint() const { return QSize(120, kHeight); }

QPainterPath AuthSubmitButton::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return path;
}

void AuthSubmitButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Busy keeps the colour (the spinner says why nothing can be pressed); otherwise disabled greys.
    QColor fill = _fill;
    if (!isEnabled() && !_busy) {
        fill = withOpacity(fill, 0.45);
    }
    painter.fillPath(tapShape(), fill);
    if (_busy) {
        const QRectF circle((width() - kSpinnerSize) / 2.0, (height() - kSpinnerSize) / 2.0, kSpinnerSize, kSpinnerSize);
        painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = _turn.state() == QAbstractAnimation::Running ? _turn.currentValue().toReal() : 90.0;
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so the minus
        // signs make the spinner turn clockwise. At 90 the arc starts at six o'clock and covers
        // three quarters of the circle. The 1.5 inset keeps the 2.5 wide pen inside the square.
        painter.drawArc(circle.adjusted(1.5, 1.5, -1.5, -1.5), int(-angle * 16), int(-270 * 16));
    } else {
        const QFont font = pixelFont(*context(), 15, 700);
        const QFontMetricsF metrics(font);
        const qreal textWidth = metrics.horizontalAdvance(_label);
        const qreal total = textWidth + (_arrow ? kArrowGap + kArrowSize : 0);
        // Label and arrow are centred as one group. In a width of 300, a label of 100 with its
        // arrow makes 126, so the text starts at 87 and the arrow at 195.
        const qreal start = (width() - total) / 2;
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QRectF text = visualRect(this, QRectF(start, 0, textWidth + 1, height()));
        painter.drawText(text, Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, _label);
        if (_arrow) {
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            const QRectF arrow = visualRect(
                this, QRectF(start + textWidth + kArrowGap, (height() - kArrowSize) / 2, kArrowSize, kArrowSize));
            IconPainter::paint(&painter, arrow, u"arrow_forward", Qt::white, rtl);
        }
    }
    QColor ink(Qt::white);
    ink.setAlphaF(0.22);
    paintInk(&painter, ink);
}

} // namespace quorvane::ui
