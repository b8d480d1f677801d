#include "ui/features/shell/section_icons.h"

#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"

#include <QPainter>

namespace quorvane::ui {

namespace {

// Four rounded tiles: the filled grid.
void paintFilledGrid(QPainter *painter, const QRectF &rect, const QColor &color) {
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF box(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const qreal inset = side * 0.125;
    const qreal gap = side * 0.09;
    const qreal tile = (side - 2 * inset - gap) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QRectF cell(box.left() + inset + column * (tile + gap), box.top() + inset + row * (tile + gap), tile, tile);
            painter->drawRoundedRect(cell, tile * 0.22, tile * 0.22);
        }
    }
    painter->restore();
}

} // namespace

void paintSectionIcon(QPainter *painter, const QRectF &rect, int section, bool filled, const QColor &color) {
    switch (section) {
    case 0:
        if (filled) {
            IconPainter::paint(painter, rect, u"home", color);
        } else {
            paintOutlinedIcon(painter, rect, QStringLiteral("home"), color);
        }
        return;
    case 1:
        if (filled) {
            paintFilledGrid(painter, rect, color);
        } else {
            IconPainter::paint(painter, rect, u"grid_view", color);
        }
        return;
    case 2:
        IconPainter::paint(painter, rect, u"search", color);
        return;
    case 3:
        IconPainter::paint(painter, rect, filled ? u"bookmark" : u"bookmark_border", color);
        return;
    default:
        IconPainter::paint(painter, rect, filled ? u"person" : u"person_outline", color);
        return;
    }
}

} // namespace quorvane::ui
