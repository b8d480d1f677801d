#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace quorvane::ui {

// The symbols of the five sections (house, grid of tiles, magnifier, bookmark, person), filled or
// outlined, drawn into the largest square centred in `rect`. The icon font lacks some of the variants
// (an outlined house, a filled grid): those are drawn from the shapes it has.
void paintSectionIcon(QPainter *painter, const QRectF &rect, int section, bool filled, const QColor &color);

} // namespace quorvane::ui
