#pragma once

#include <QWidget>

namespace quorvane::ui {

class UiContext;

// The decorative badge beside the profile's title: a premium symbol and "VIP" on a gold-tinted pill.
// It does nothing when tapped.
class VipBadge : public QWidget {
    Q_OBJECT
public:
    explicit VipBadge(UiContext *context, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    UiContext *_context;
};

} // namespace quorvane::ui
