#include "ui/controls/flat_text_button.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/styled_text.h"
#include "ui/controls/text_tones.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace quorvane::ui {

namespace {
constexpr qreal kPaddingX = 10;
constexpr qreal kHeight = 32;
constexpr qreal kIconSize = 16;
constexpr qreal kIconGap = 4;

TextStyle labelStyle(const UiContext &ui) { return styleOf(ui, TextRole::LabelLarge, 12.5, 700); }
} // namespace

FlatTextButton::FlatTextButton(UiContext *context, QString label, std::function<void()> onTap, QString icon,
                               QWidget *parent)
    : TapTarget(context, parent), _label(std::move(label)), _icon(std::move(icon)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_label);
    setOnTap(std::move(onTap));
}

void FlatTextButton::setLabel(const QString &label) {
    if (label != _label) {
        _label = label;
        setAccessibleName(_label);
        updateGeometry();
        update();
    }
}

void FlatTextButton::setIcon(const QString &icon) {
    if (icon != _icon) {
        _icon = icon;
        updateGeometry();
        update();
    }
}

QSize FlatTextButton::sizeHint() const {
    const QFontMetricsF metrics(fontOf(*context(), labelStyle(*context())));
    qreal width = std::ceil(metrics.horizontalAdvance(_label)) + 2 * kPaddingX;
    if (!_icon.isEmpty()) {
        width += kIconSize + kIconGap;
    }
    return QSize(int(width), int(std::max(kHeight, std::ceil(metrics.height()) + 10)));
}

QPainterPath FlatTextButton::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    return path;
}

void FlatTextButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const UiContext &ui = *context();
    const QColor accent = accentText(ui);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    QRectF content = QRectF(rect()).adjusted(kPaddingX, 0, -kPaddingX, 0);
    if (!_icon.isEmpty()) {
        const qreal x = rightToLeft ? content.right() - kIconSize : content.left();
        IconPainter::paint(&painter, QRectF(x, content.center().y() - kIconSize / 2, kIconSize, kIconSize), _icon, accent,
                           rightToLeft && IconPainter::isDirectional(_icon));
        content = rightToLeft ? content.adjusted(0, 0, -(kIconSize + kIconGap), 0)
                              : content.adjusted(kIconSize + kIconGap, 0, 0, 0);
    }
    const QFont font = fontOf(ui, labelStyle(ui));
    painter.setFont(font);
    painter.setPen(accent);
    painter.drawText(content, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter) | Qt::TextSingleLine,
                     QFontMetricsF(font).elidedText(_label, Qt::ElideRight, content.width() + 0.5));
    QColor ink = accent;
    ink.setAlphaF(0.12);
    paintInk(&painter, ink);
}

} // namespace quorvane::ui
