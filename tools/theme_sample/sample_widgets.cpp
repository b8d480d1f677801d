#include "sample_widgets.h"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace quorvane::tools {

namespace {

// The search symbol of the Material Icons font.
constexpr char16_t kSearchIcon = 0xE8B6;

// Text runs in its own direction (a Latin caption stays left-to-right in a mirrored panel) and sits at
// the widget's leading edge. QTextLayout takes alignments literally, so the leading edge is resolved here.
QTextOption optionFor(const QWidget *widget, const QString &text, QTextOption::WrapMode wrap) {
    QTextOption option(widget->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(wrap);
    return option;
}

// x of a box of `width` placed `fromStart` from the leading edge of `outer`.
qreal leadingX(const QWidget *widget, const QRectF &outer, qreal fromStart, qreal width) {
    return widget->layoutDirection() == Qt::RightToLeft ? outer.right() - fromStart - width : outer.left() + fromStart;
}

} // namespace

StyledText::StyledText(QString text, const TextStyle &style, const QFont &font, QWidget *parent)
    : StyledText(std::move(text), style, font, style.color, parent) {}

StyledText::StyledText(QString text, const TextStyle &style, const QFont &font, const QColor &color, QWidget *parent)
    : QWidget(parent), _text(std::move(text)), _style(style), _font(font) {
    _style.color = color;
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

qreal StyledText::layOut(QTextLayout &layout, qreal width) const {
    layout.setFont(_font);
    layout.setText(_text);
    layout.setTextOption(optionFor(this, _text, QTextOption::WordWrap));
    const qreal lineHeight = _style.lineHeight(QFontMetricsF(_font));
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The line's extra height is shared above and below the glyphs.
        line.setPosition(QPointF(0, top + (lineHeight - line.ascent() - line.descent()) / 2));
        top += lineHeight;
    }
    layout.endLayout();
    return top;
}

int StyledText::heightForWidth(int width) const {
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

QSize StyledText::sizeHint() const {
    const qreal width = QFontMetricsF(_font).horizontalAdvance(_text) + 1;
    return QSize(int(std::ceil(width)), heightForWidth(int(std::ceil(width))));
}

QSize StyledText::minimumSizeHint() const { return QSize(40, heightForWidth(40)); }

void StyledText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(_style.color);
    QTextLayout layout;
    layOut(layout, width());
    layout.draw(&painter, QPointF(0, 0));
}

SampleSwitch::SampleSwitch(const SwitchStyle &style, bool on, QWidget *parent) : QWidget(parent), _style(style), _on(on) {
    setFixedSize(sizeHint());
}

QSize SampleSwitch::sizeHint() const { return QSizeF(_style.trackWidth, _style.trackHeight).toSize(); }

void SampleSwitch::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, 0, _style.trackWidth, _style.trackHeight);
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(_style.trackColor(_on));
    painter.drawRoundedRect(track, radius, radius);
    if (!_on) {
        const qreal half = _style.trackOutlineWidth / 2;
        painter.setPen(QPen(_style.trackOutlineOff, _style.trackOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(half, half, -half, -half), radius - half, radius - half);
    }
    // The thumb's centre sits one track-radius in from the start (off) or the end (on).
    const qreal diameter = _on ? _style.thumbDiameterOn : _style.thumbDiameterOff;
    const bool atRight = _on != (layoutDirection() == Qt::RightToLeft);
    const qreal centreX = atRight ? track.right() - radius : track.left() + radius;
    painter.setPen(Qt::NoPen);
    painter.setBrush(_style.thumbColor(_on));
    painter.drawEllipse(QPointF(centreX, track.center().y()), diameter / 2, diameter / 2);
}

SampleInput::SampleInput(const AppTheme &theme, AppLanguage language, QString text, bool focused, QWidget *parent)
    : QWidget(parent), _style(theme.inputField()), _textStyle(theme.textStyle(_style.hintStyle)),
      _font(theme.font(_style.hintStyle, language)), _ink(theme.colors().ink), _caret(theme.colors().accent),
      _text(std::move(text)), _focused(focused) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SampleInput::sizeHint() const {
    const qreal line = _textStyle.lineHeight(QFontMetricsF(_font));
    return QSize(320, int(std::ceil(line + _style.contentPadding.top() + _style.contentPadding.bottom())));
}

void SampleInput::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const InputBorderStyle &border = _style.borderFor(_focused);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_style.fillColor);
    painter.drawRoundedRect(box, border.radius, border.radius);
    // The stroke lies inside the field.
    const qreal half = border.width / 2;
    painter.setPen(QPen(border.color, border.width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), border.radius - half, border.radius - half);

    const QRectF content = box.marginsRemoved(_style.contentPadding);
    const qreal iconSize = 20;
    QFont iconFont(QStringLiteral("Material Icons"));
    iconFont.setPixelSize(int(iconSize));
    painter.setFont(iconFont);
    painter.setPen(_style.prefixIconColor);
    const QRectF iconBox(leadingX(this, content, 0, iconSize), content.center().y() - iconSize / 2, iconSize, iconSize);
    painter.drawText(iconBox, Qt::AlignCenter, QString(QChar(kSearchIcon)));

    const qreal gap = 12;
    const QRectF textBox(leadingX(this, content, iconSize + gap, content.width() - iconSize - gap), content.top(),
                         content.width() - iconSize - gap, content.height());
    QTextLayout layout(_text, _font);
    layout.setTextOption(optionFor(this, _text, QTextOption::NoWrap));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textBox.width());
    line.setPosition(QPointF(0, (textBox.height() - line.ascent() - line.descent()) / 2));
    layout.endLayout();
    painter.setPen(_focused ? _ink : _style.hintColor);
    painter.setFont(_font);
    layout.draw(&painter, textBox.topLeft());
    if (_focused) {
        // The caret after the last letter, at the trailing end of the typed text.
        const qreal x = line.cursorToX(int(_text.size()));
        const qreal away = layoutDirection() == Qt::RightToLeft ? -3 : 1;
        painter.fillRect(QRectF(textBox.left() + x + away, textBox.top() + 2, 2, textBox.height() - 4), _caret);
    }
}

SampleChip::SampleChip(const AppTheme &theme, AppLanguage language, QString label, QWidget *parent)
    : QWidget(parent), _style(theme.chip()), _labelColor(theme.textStyle(_style.labelStyle).color),
      _font(theme.font(_style.labelStyle, language)), _label(std::move(label)) {
    setFixedSize(sizeHint());
}

QSize SampleChip::sizeHint() const {
    const QFontMetricsF metrics(_font);
    return QSizeF(metrics.horizontalAdvance(_label) + 28, metrics.height() + 14).toSize();
}

void SampleChip::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const qreal radius = std::min(_style.radius, box.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_style.background);
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(_labelColor);
    painter.setFont(_font);
    painter.drawText(box, Qt::AlignCenter, _label);
}

SurfaceBox::SurfaceBox(const QColor &color, qreal radius, QWidget *parent) : QWidget(parent), _color(color), _radius(radius) {}

void SurfaceBox::setShadow(const AppTheme &theme) {
    const BoxShadow shadow = AppTheme::softShadow(theme).constFirst();
    auto *effect = new QGraphicsDropShadowEffect(this);
    effect->setColor(shadow.color);
    effect->setBlurRadius(shadow.blurRadius);
    effect->setOffset(shadow.offset);
    setGraphicsEffect(effect);
}

void SurfaceBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

DividerLine::DividerLine(const DividerStyle &style, QWidget *parent) : QWidget(parent), _style(style) {
    setFixedHeight(int(std::ceil(_style.space)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DividerLine::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(QRectF(0, (height() - _style.thickness) / 2, width(), _style.thickness), _style.color);
}

} // namespace quorvane::tools
