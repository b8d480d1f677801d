#include "ui/widgets/blocks/soft_icon_button.h"

#include "core/theme/story_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/ui_context.h"
#include "ui/text/plain_tool_tip.h"

#include <QPainter>

#include <cmath>

namespace quorvane::ui {

SoftIconButton::SoftIconButton(UiContext *context, QString icon, std::function<void()> onTap, qreal size, QString tooltip,
                               QColor color, QWidget *parent)
    : TapTarget(context, parent), _icon(std::move(icon)), _color(std::move(color)), _size(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!tooltip.isEmpty()) {
        setPlainToolTip(this, tooltip);
        setAccessibleName(tooltip);
    }
    setOnTap(std::move(onTap));
}

void SoftIconButton::setIcon(const QString &icon) {
    _icon = icon;
    update();
}

void SoftIconButton::setIconColor(const QColor &color) {
    _color = color;
    update();
}

void SoftIconButton::setDiameter(qreal size) {
    _size = size;
    updateGeometry();
    update();
}

QSize SoftIconButton::sizeHint() const {
    const int side = int(std::ceil(_size));
    return {side, side};
}

QPainterPath SoftIconButton::tapShape() const {
    QPainterPath path;
    path.addEllipse(QRectF(rect()));
    return path;
}

void SoftIconButton::paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QString &icon,
                           const QColor &color, bool mirrored) {
    const bool dark = ui.theme().isDark();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(dark ? brand::softButtonDark : brand::softButtonLight));
    painter->drawEllipse(rect);
    const qreal side = std::min(rect.width(), rect.height()) * 0.46;
    const QRectF iconBox(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    IconPainter::paint(painter, iconBox, icon, color.isValid() ? color : ui.theme().colors().ink, mirrored);
    painter->restore();
}

void SoftIconButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRectF disc = QRectF(rect());
    const bool mirrored = layoutDirection() == Qt::RightToLeft && IconPainter::isDirectional(_icon);
    paint(&painter, disc, *context(), _icon, _color, mirrored);
    QColor ink = context()->theme().colors().ink;
    ink.setAlphaF(0.12);
    paintInk(&painter, ink);
}

} // namespace quorvane::ui
