#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>

namespace quorvane::ui {

class UiContext;

// A filled accent-blue button with a white label and fully rounded ends. Without a callback it is shown
// disabled: greyed and inert.
class AccentButton : public TapTarget {
    Q_OBJECT
public:
    AccentButton(UiContext *context, QString label, std::function<void()> onPress = {}, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return _label; }
    void setOnPress(std::function<void()> onPress);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString _label;
};

} // namespace quorvane::ui
