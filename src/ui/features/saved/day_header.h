#pragma once

#include <QRectF>
#include <QString>
#include <Qt>

class QPainter;

namespace quorvane::ui {

class UiContext;

// The header of one day in the history list: the day's label in a 16-pixel title, then the number of
// stories read that day in muted bold, at the start of the reading direction.
class DayHeader {
public:
    // The height a header takes; the first one of the list has less room above it.
    static qreal height(const UiContext &ui, bool first);
    // Draws the header at the bottom of `box` (its room above stays empty).
    static void paint(QPainter *painter, const QRectF &box, const UiContext &ui, Qt::LayoutDirection direction,
                      const QString &label, int count);
};

} // namespace quorvane::ui
