#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>

namespace quorvane::ui {

class UiContext;

// A full-width button of the reading view with an icon before its label: filled (accent with white
// text) or outlined (a thin border, the label in the ink or, when `accented`, in the accent).
class ReadingButton : public TapTarget {
    Q_OBJECT
public:
    enum class Kind { Filled, Outlined };

    ReadingButton(UiContext *context, Kind kind, QString icon, QString label, std::function<void()> onTap,
                  QWidget *parent = nullptr);

    void setIcon(const QString &icon);
    void setLabel(const QString &label);
    void setAccented(bool accented);
    QString icon() const { return _icon; }
    QString label() const { return _label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    Kind _kind;
    QString _icon;
    QString _label;
    bool _accented = false;
};

} // namespace quorvane::ui
