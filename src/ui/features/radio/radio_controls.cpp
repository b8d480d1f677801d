#include "ui/features/radio/radio_controls.h"

#include "core/theme/radio_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quorvane::ui {

namespace {

QColor ink() { return QColor::fromRgba(radio_colors::ink); }

} // namespace

RadioControl::RadioControl(UiContext *context, QString icon, qreal size, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _icon(std::move(icon)), _size(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

void RadioControl::setIcon(const QString &icon) {
    if (icon != _icon) {
        _icon = icon;
        update();
    }
}

QSize RadioControl::sizeHint() const { return {int(_size), int(_size)}; }

QPainterPath RadioControl::tapShape() const {
    QPainterPath path;
    path.addEllipse(QRectF(rect()));
    return path;
}

void RadioControl::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    // The large play and pause circles fill most of their box; the other symbols sit smaller.
    const qreal glyph = _icon.contains(u"circle") ? side * 0.92 : side * 0.6;
    IconPainter::paint(&painter, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), _icon, ink());
    paintInk(&painter, withOpacity(ink(), 0.16));
}

RadioStartButton::RadioStartButton(UiContext *context, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
    context->follow(this);
}

void RadioStartButton::setLabel(const QString &label) {
    if (label != _label) {
        _label = label;
        setAccessibleName(label);
        updateGeometry();
        update();
    }
}

QFont RadioStartButton::labelFont() const { return pixelFont(*context(), 13, 700); }

QSize RadioStartButton::sizeHint() const {
    return {int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(_label))) + 32, 34};
}

QPainterPath RadioStartButton::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    return path;
}

void RadioStartButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(tapShape(), ink());
    painter.setPen(QColor::fromRgba(radio_colors::startInk));
    painter.setFont(labelFont());
    painter.drawText(QRectF(rect()), Qt::AlignCenter, _label);
    paintInk(&painter, withOpacity(QColor::fromRgba(radio_colors::startInk), 0.12));
}

RadioBadge::RadioBadge(UiContext *context, Kind kind, QWidget *parent) : QWidget(parent), _context(context), _kind(kind) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    context->follow(this);
}

QSize RadioBadge::sizeHint() const { return _kind == Kind::Symbol ? QSize(46, 46) : QSize(24, 18); }

void RadioBadge::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (_kind == Kind::Symbol) {
        painter.setBrush(withOpacity(ink(), 0.18));
        painter.drawEllipse(QRectF(rect()));
        const qreal glyph = 24;
        IconPainter::paint(&painter, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), u"radio", ink());
        return;
    }
    painter.setBrush(withOpacity(ink(), 0.24));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
    painter.setPen(ink());
    painter.setFont(pixelFont(*_context, 10, 800, 0.4));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, QStringLiteral("AI"));
}

} // namespace quorvane::ui
