#include "ui/features/onboarding/onboarding_buttons.h"

#include "ui/features/onboarding/onboarding_style.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

namespace quorvane::ui {

using namespace onboarding;

namespace {
constexpr int kStartHeight = 50;
constexpr qreal kStartRadius = 15;
constexpr qreal kSpinnerSize = 20;
constexpr qreal kSpinnerStroke = 2.2;
constexpr qreal kArrowSize = 18;
} // namespace

OnboardingStartButton::OnboardingStartButton(UiContext *context, QWidget *parent)
    : QAbstractButton(parent), _context(context) {
    _context->follow(this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kStartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OnboardingStartButton::setBusy(bool busy) {
    if (_busy == busy) {
        return;
    }
    _busy = busy;
    setEnabled(!busy);
    if (busy && _context->animationsEnabled()) {
        _spin = new QVariantAnimation(this);
        _spin->setStartValue(0.0);
        _spin->setEndValue(360.0);
        _spin->setDuration(900);
        _spin->setLoopCount(-1);
        connect(_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            _angle = value.toReal();
            update();
        });
        _spin->start(QAbstractAnimation::DeleteWhenStopped);
    } else if (!busy && _spin) {
        _spin->stop();
    }
    update();
}

QSize OnboardingStartButton::sizeHint() const { return {320, kStartHeight}; }

void OnboardingStartButton::paintEvent(QPaintEvent *) {
    const AppColors &colors = _context->theme().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_busy ? faded(colors.accent, 0.5) : colors.accent);
    painter.drawRoundedRect(QRectF(rect()), kStartRadius, kStartRadius);
    if (hasFocus()) {
        painter.setPen(QPen(whiteAt(70), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), kStartRadius - 3, kStartRadius - 3);
    }

    if (_busy) {
        const QRectF ring((width() - kSpinnerSize) / 2, (height() - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize);
        painter.setPen(QPen(Qt::white, kSpinnerStroke, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = kSpinnerStroke / 2;
        painter.drawArc(ring.adjusted(inset, inset, -inset, -inset), int((90 - _angle) * 16), 270 * 16);
        return;
    }

    const QFont font = pageFont(_context, 14, 800);
    const QFontMetricsF metrics(font);
    const qreal gap = 8;
    const qreal room = width() - 40 - kArrowSize - gap;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, room);
    const qreal labelWidth = metrics.horizontalAdvance(label);
    const qreal total = labelWidth + gap + kArrowSize;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal start = (width() - total) / 2;
    QRectF labelBox(start, 0, labelWidth + 1, height());
    QRectF arrowBox(start + labelWidth + gap, (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    if (rtl) {
        labelBox.moveLeft(width() - labelBox.right());
        arrowBox.moveLeft(width() - arrowBox.right());
    }
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(labelBox, Qt::AlignCenter | Qt::TextSingleLine, label);
    IconPainter::paint(&painter, arrowBox, u"arrow_forward", Qt::white, rtl);
}

OnboardingSkipButton::OnboardingSkipButton(UiContext *context, QWidget *parent)
    : QAbstractButton(parent), _context(context) {
    _context->follow(this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("skip"));
}

QSize OnboardingSkipButton::sizeHint() const {
    const QFontMetricsF metrics(pageFont(_context, 11.5, 700));
    return QSizeF(metrics.horizontalAdvance(text()) + 28, metrics.height() + 14).toSize();
}

void OnboardingSkipButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(hasFocus() ? QPen(whiteAt(70), 1.5) : Qt::NoPen);
    painter.setBrush(whiteAt(isDown() ? 18 : underMouse() ? 14 : 10));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(pageFont(_context, 11.5, 700));
    painter.setPen(whiteAt(70));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
}

OnboardingSwitch::OnboardingSwitch(UiContext *context, QWidget *parent) : QAbstractButton(parent), _context(context) {
    _context->follow(this);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize OnboardingSwitch::sizeHint() const {
    const SwitchStyle &style = _context->theme().switchStyle();
    return QSizeF(style.trackWidth + 4, style.trackHeight + 4).toSize();
}

void OnboardingSwitch::paintEvent(QPaintEvent *) {
    const SwitchStyle &style = _context->theme().switchStyle();
    const bool on = isChecked();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track((width() - style.trackWidth) / 2, (height() - style.trackHeight) / 2, style.trackWidth,
                       style.trackHeight);
    const qreal radius = style.trackHeight / 2;
    if (on) {
        painter.setPen(Qt::NoPen);
    } else {
        const qreal inset = style.trackOutlineWidth / 2;
        painter.setPen(QPen(style.trackOutlineOff, style.trackOutlineWidth));
        painter.setBrush(style.trackColor(false));
        painter.drawRoundedRect(track.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
        painter.setPen(Qt::NoPen);
    }
    if (on) {
        painter.setBrush(style.trackColor(true));
        painter.drawRoundedRect(track, radius, radius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(faded(_context->theme().colors().accent, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
        painter.setPen(Qt::NoPen);
    }
    // The thumb sits at the end side when on: the right in left-to-right layouts, the left otherwise.
    const bool atRight = on != (layoutDirection() == Qt::RightToLeft);
    const qreal diameter = on ? style.thumbDiameterOn : style.thumbDiameterOff;
    const qreal centreX = atRight ? track.right() - radius : track.left() + radius;
    painter.setBrush(style.thumbColor(on));
    painter.drawEllipse(QPointF(centreX, track.center().y()), diameter / 2, diameter / 2);
}

} // namespace quorvane::ui
