#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>

namespace quorvane::ui {

// A flat button of accent-coloured text, as the actions of a dialog: no fill until hovered or pressed.
class TextButton : public TapTarget {
    Q_OBJECT
public:
    TextButton(UiContext *context, QString label, std::function<void()> onPress, QWidget *parent = nullptr);

    QString label() const { return _label; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

} // namespace quorvane::ui
