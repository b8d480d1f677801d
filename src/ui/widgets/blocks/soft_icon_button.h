#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QColor>
#include <QString>

namespace quorvane::ui {

class UiContext;

// The round icon button of headers and toolbars: a soft disc (86 % white on light pages, a deep blue on
// dark ones) with the icon centred at 0.46 of its diameter, in its own colour or the theme's ink. A press
// runs the callback with a round ink ripple; the tooltip shows on hover.
class SoftIconButton : public TapTarget {
    Q_OBJECT
public:
    SoftIconButton(UiContext *context, QString icon, std::function<void()> onTap, qreal size = 40,
                   QString tooltip = {}, QColor color = {}, QWidget *parent = nullptr);

    void setIcon(const QString &icon);
    QString icon() const { return _icon; }
    // An invalid colour returns to the theme's ink.
    void setIconColor(const QColor &color);
    void setDiameter(qreal size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The disc and its icon, for painted lists and headers.
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QString &icon, const QColor &color,
                      bool mirrored);

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _icon;
    QColor _color;
    qreal _size;
};

} // namespace quorvane::ui
