#include "ui/widgets/read_aloud/read_aloud_controls.h"

#include "core/theme/speech_colors.h"
#include "core/theme/story_colors.h"
#include "ui/controls/progress_spinner.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/read_aloud/read_aloud_format.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvane::ui {

namespace {

constexpr qreal kPillHeight = 30;
constexpr qreal kPillFontSize = 12.5;
constexpr int kWaveformMillis = 380;
constexpr qreal kBarGap = 1.1;
constexpr qreal kBarRadius = 4;

QPainterPath roundPath(const QRectF &rect) {
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

} // namespace

// --- SpeedPill ---

SpeedPill::SpeedPill(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
    setObjectName(QStringLiteral("readAloudSpeed"));
    setOnTap(std::move(onTap));
    setSpeed(1.0);
    context->follow(this);
}

void SpeedPill::setSpeed(double speed) {
    const QString label = speedPillLabel(speed);
    if (label == _label) {
        return;
    }
    _label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize SpeedPill::sizeHint() const {
    const QFontMetricsF metrics(pixelFont(*context(), kPillFontSize, 800));
    return {int(std::ceil(metrics.horizontalAdvance(_label) + 22)), int(kPillHeight)};
}

QPainterPath SpeedPill::tapShape() const {
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void SpeedPill::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = context()->theme().colors().accent;
    painter.fillPath(tapShape(), withOpacity(accent, context()->theme().isDark() ? 0.24 : 0.10));
    paintInk(&painter, withOpacity(accent, 0.16));
    painter.setFont(pixelFont(*context(), kPillFontSize, 800));
    painter.setPen(context()->theme().isDark() ? QColor::fromRgba(brand::accentLight) : accent);
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

// --- RoundPlayButton ---

RoundPlayButton::RoundPlayButton(UiContext *context, int diameter, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _diameter(diameter), _onTap(std::move(onTap)),
      _spinner(new ProgressSpinner(context, this)) {
    setFixedSize(diameter, diameter);
    _spinner->setColor(Qt::white);
    _spinner->setStrokeWidth(diameter >= 56 ? 3 : 2.4);
    _spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    _spinner->hide();
    setState(false, false);
}

void RoundPlayButton::setState(bool playing, bool preparing) {
    _playing = playing;
    _preparing = preparing;
    setOnTap(preparing ? std::function<void()>() : _onTap);
    _spinner->setVisible(preparing);
    setAccessibleName(playing ? QStringLiteral("pause") : QStringLiteral("play"));
    update();
}

void RoundPlayButton::resizeEvent(QResizeEvent *event) {
    TapTarget::resizeEvent(event);
    const int side = int(_diameter * 0.42);
    _spinner->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}

QPainterPath RoundPlayButton::tapShape() const { return roundPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)); }

void RoundPlayButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(tapShape(), context()->theme().colors().accent);
    paintInk(&painter, QColor(255, 255, 255, 60));
    if (!_preparing) {
        const qreal side = _diameter * 0.56;
        const QRectF icon((width() - side) / 2, (height() - side) / 2, side, side);
        IconPainter::paint(&painter, icon, _playing ? u"pause" : u"play_arrow", Qt::white);
    }
}

// --- PlayerControl ---

PlayerControl::PlayerControl(UiContext *context, QString icon, QString tooltip, QWidget *parent)
    : TapTarget(context, parent), _icon(std::move(icon)) {
    setMinimumSize(46, 46);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

void PlayerControl::setAction(std::function<void()> onTap) {
    setOnTap(std::move(onTap));
    setEnabled(isTappable());
    update();
}

QPainterPath PlayerControl::tapShape() const {
    const qreal side = std::min(width(), height()) - 1;
    return roundPath(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

void PlayerControl::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isTappable() ? 1.0 : 0.4);
    paintInk(&painter, withOpacity(context()->theme().colors().accent, 0.12));
    const qreal side = 28;
    const QRectF icon((width() - side) / 2, (height() - side) / 2, side, side);
    // Playback symbols are never mirrored (the "10" of the skip symbols least of all).
    IconPainter::paint(&painter, icon, _icon, context()->theme().colors().ink, false);
}

// --- ChoiceChip ---

ChoiceChip::ChoiceChip(UiContext *context, QString label, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _label(std::move(label)) {
    setOnTap(std::move(onTap));
    setAccessibleName(_label);
    context->follow(this);
}

void ChoiceChip::setSelected(bool selected) {
    if (selected != _selected) {
        _selected = selected;
        update();
    }
}

QSize ChoiceChip::sizeHint() const {
    const QFontMetricsF metrics(pixelFont(*context(), 13, 700));
    return {int(std::ceil(metrics.horizontalAdvance(_label) + 20)), 32};
}

QPainterPath ChoiceChip::tapShape() const {
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void ChoiceChip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto &colors = context()->theme().colors();
    if (_selected) {
        painter.fillPath(tapShape(), colors.accent);
    } else {
        painter.fillPath(tapShape(), colors.chipBackground);
        painter.setPen(QPen(colors.line, 1));
        painter.drawPath(tapShape());
    }
    paintInk(&painter, withOpacity(_selected ? QColor(Qt::white) : colors.accent, 0.14));
    painter.setFont(pixelFont(*context(), 13, 700));
    painter.setPen(_selected ? QColor(Qt::white) : colors.ink);
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

// --- Waveform ---

Waveform::Waveform(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("readAloudWaveform"));
    setFixedHeight(66);
    setMinimumWidth(kWaveformBars * 4);
    _ease.setStartValue(0.0);
    _ease.setEndValue(1.0);
    _ease.setDuration(kWaveformMillis);
    _ease.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_ease, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(context, &UiContext::changed, this, qOverload<>(&QWidget::update));
    _to = target();
    _from = _to;
}

Waveform::Bars Waveform::target() const {
    Bars bars;
    for (int i = 0; i < kWaveformBars; ++i) {
        const bool played = i < _played;
        bars.heights.append(waveformBarHeight(i) * (played && _playing ? 1.05 : 1.0));
        bars.played.append(played ? 1.0 : 0.0);
    }
    return bars;
}

Waveform::Bars Waveform::shown() const {
    if (_ease.state() != QAbstractAnimation::Running) {
        return _to;
    }
    const double t = _ease.currentValue().toDouble();
    Bars bars = _to;
    for (int i = 0; i < kWaveformBars; ++i) {
        bars.heights[i] = _from.heights[i] + (_to.heights[i] - _from.heights[i]) * t;
        bars.played[i] = _from.played[i] + (_to.played[i] - _from.played[i]) * t;
    }
    return bars;
}

void Waveform::setState(double progress, bool playing) {
    const int played = playedBarCount(progress);
    if (played == _played && playing == _playing) {
        _progress = progress;
        return;
    }
    const Bars now = shown();
    _progress = progress;
    _played = played;
    _playing = playing;
    _to = target();
    if (_context->animationsEnabled() && isVisible()) {
        _from = now;
        _ease.stop();
        _ease.start();
    } else {
        _ease.stop();
    }
    update();
}

void Waveform::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool dark = _context->theme().isDark();
    const QColor rest = QColor::fromRgba(dark ? brand::waveformRestDark : brand::waveformRestLight);
    const QColor accent = _context->theme().colors().accent;
    const Bars bars = shown();
    const qreal slot = qreal(width()) / kWaveformBars;
    const qreal barWidth = std::max<qreal>(1, slot - 2 * kBarGap);
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < kWaveformBars; ++i) {
        const qreal h = std::min<qreal>(height(), bars.heights[i]);
        const int column = mirrored ? kWaveformBars - 1 - i : i;
        const QRectF bar(column * slot + kBarGap, (height() - h) / 2, barWidth, h);
        const double p = bars.played[i];
        const QColor color = QColor::fromRgbF(rest.redF() + (accent.redF() - rest.redF()) * p,
                                              rest.greenF() + (accent.greenF() - rest.greenF()) * p,
                                              rest.blueF() + (accent.blueF() - rest.blueF()) * p);
        const qreal radius = std::min<qreal>(kBarRadius, barWidth / 2);
        painter.setBrush(color);
        painter.drawRoundedRect(bar, radius, radius);
    }
}

} // namespace quorvane::ui
