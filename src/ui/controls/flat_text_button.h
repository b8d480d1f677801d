#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QColor>
#include <QString>

namespace quorvane::ui {

class UiContext;

// A text button without a box: an optional small icon and a bold label in the accent colour, with a
// rounded ink wash when hovered or pressed.
class FlatTextButton : public TapTarget {
    Q_OBJECT
public:
    FlatTextButton(UiContext *context, QString label, std::function<void()> onTap, QString icon = {},
                   QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return _label; }
    void setIcon(const QString &icon);
    QString icon() const { return _icon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
    QString _icon;
};

} // namespace quorvane::ui
