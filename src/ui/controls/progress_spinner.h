#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace quorvane::ui {

class UiContext;

// The round progress indicator of a page that is loading: an accent arc that turns while the context's
// animations are on and stands still (at a quarter turn) when they are off.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSpinner(UiContext *context, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {40, 40}; }
    // The arc's colour (the accent when invalid) and thickness.
    void setColor(const QColor &color);
    void setStrokeWidth(qreal width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncAnimation();

    UiContext *_context;
    QVariantAnimation _turn;
    QColor _color;
    qreal _stroke = 4;
};

} // namespace quorvane::ui
