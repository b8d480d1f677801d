#pragma once

#include <QWidget>

class QVariantAnimation;

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

// A thin accent line along the top edge while stories load: a segment sweeping across (a still
// segment when animations are off).
class LoadingBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 3;

    explicit LoadingBar(UiContext *context, QWidget *parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return _loading; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    bool _loading = false;
    qreal _phase = 0.3;
    QVariantAnimation *_sweep;
};

} // namespace quorvane::ui::home
