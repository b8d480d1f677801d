#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QColor>
#include <QString>

class QPainter;

namespace quorvane::ui {

class UiContext;

// What a tag pill shows: a small bold label, optionally after a small icon, in a fully rounded pill.
// Filled: the colour with white text. Otherwise a tint of the colour with a faint border of it, the text
// in the colour (light theme) or in the light ink (dark theme).
struct TagPillLook {
    QString label;
    QColor color;
    bool filled = false;
    QString icon; // a Material icon name; empty for none
};

// Measures and paints tag pills; the TagPill widget and the painted cards share it.
class TagPillPainter {
public:
    static QSizeF size(const UiContext &ui, const TagPillLook &look);
    static QPainterPath shape(const QRectF &rect);
    // The icon sits on the leading side of `direction`.
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const TagPillLook &look,
                      Qt::LayoutDirection direction);
};

// A small coloured label. With a tap callback the whole pill reacts to taps with an ink ripple kept
// inside its rounded shape; without one it is inert.
class TagPill : public TapTarget {
    Q_OBJECT
public:
    TagPill(UiContext *context, TagPillLook look, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    void setLook(TagPillLook look);
    const TagPillLook &look() const { return _look; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    TagPillLook _look;
};

} // namespace quorvane::ui
