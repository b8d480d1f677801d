#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace quorvane::ui {

class UiContext;

// `color` with its alpha replaced by `opacity` (0 … 1).
QColor withOpacity(QColor color, qreal opacity);

// A font of `size` logical pixels and `weight` for text in the interface language, at the reader's text
// scale.
QFont pixelFont(const UiContext &ui, qreal size, int weight = 400, qreal letterSpacing = 0);

// `logical` laid out from the left edge of `widget`, placed for its layout direction (mirrored in
// right-to-left layouts).
QRectF visualRect(const QWidget *widget, const QRectF &logical);

// An icon of the font drawn as its outline only: the outlined variant of a filled symbol.
void paintOutlinedIcon(QPainter *painter, const QRectF &rect, const QString &name, const QColor &color);

// A soft drop shadow under a rounded rectangle: `color` at its strongest under the box, fading out over
// `blur` pixels, the whole moved by `offset`.
void paintSoftShadow(QPainter *painter, const QRectF &box, qreal radius, const QColor &color, qreal blur, QPointF offset);

} // namespace quorvane::ui
