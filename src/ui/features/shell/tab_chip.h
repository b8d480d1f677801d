#pragma once

#include "ui/widgets/blocks/tap_target.h"

#include <QString>

namespace quorvane::ui {

// A chip of the reader tab strip, 32 px high and 58 to 220 px wide: an optional icon, the label on one
// line (cut with an ellipsis) and an optional close button (a 12 px cross). The active chip is filled
// with the surface colour and outlined, its label heavier and, with its icon, in the accent; an inactive
// chip is see-through with a grey label.
class TabChip : public TapTarget {
    Q_OBJECT
public:
    static constexpr int kHeight = 32;
    static constexpr int kMinWidth = 58;
    static constexpr int kMaxWidth = 220;

    // No close button when `onClose` is empty; no icon when `icon` is empty.
    TabChip(UiContext *context, QString label, std::function<void()> onTap, std::function<void()> onClose,
            QString icon = {}, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return _label; }
    void setActive(bool active);
    bool isActive() const { return _active; }
    bool isLabelElided() const;
    // The close button, when there is one.
    TapTarget *closeButton() const { return _close; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont labelFont() const;
    qreal labelRoom() const;

    QString _label;
    QString _icon;
    bool _active = false;
    TapTarget *_close = nullptr;
};

} // namespace quorvane::ui
