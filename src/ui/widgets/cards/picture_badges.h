#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace quorvane::ui {

class UiContext;

// The orange "breaking" pill of the hero card: a small white dot and the label in small extra-bold
// white letters.
class BreakingBadge {
public:
    static QSizeF size(const UiContext &ui, const QString &label);
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QString &label,
                      Qt::LayoutDirection direction);
};

// A pill over a picture with a small icon and white text on a dark translucent ground: "listen" on the
// hero card, the offline mark on the grid card.
class PictureBadge {
public:
    static QSizeF size(const UiContext &ui, const QString &icon, const QString &label);
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QString &icon,
                      const QString &label, const QColor &background, Qt::LayoutDirection direction);
};

} // namespace quorvane::ui
