#pragma once

#include <QColor>
#include <QRectF>
#include <QStringView>

class QPainter;

namespace quorvane::ui {

// Draws Material Design icons from the icon font, by name (see IconFont for the names) or by code
// point, filling the largest square centred in `rect`.
class IconPainter {
public:
    // Returns false, drawing nothing, for a name the font lacks.
    static bool paint(QPainter *painter, const QRectF &rect, QStringView name, const QColor &color, bool mirrored = false);
    static bool paint(QPainter *painter, const QRectF &rect, char32_t codepoint, const QColor &color, bool mirrored = false);

    // Icons that point along the reading direction (back and forward arrows, chevrons, send, …) and are
    // drawn mirrored in right-to-left layouts.
    static bool isDirectional(QStringView name);
};

} // namespace quorvane::ui
