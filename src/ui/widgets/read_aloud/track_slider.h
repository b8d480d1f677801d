#pragma once

#include <QString>
#include <QWidget>

namespace quorvane::ui {

class UiContext;

// A horizontal slider painted in the accent colour: a rounded track filled up to a round thumb. Values
// run from minimum to maximum, in `divisions` equal steps when given (snapped while dragging) or freely.
// A press or drag (and the arrow keys) report the new value through moved(); setValue() from the
// program does not. While it is dragged, a small bubble above the thumb shows the value label when one
// is set. Mirrored in right-to-left layouts.
class TrackSlider : public QWidget {
    Q_OBJECT
public:
    explicit TrackSlider(UiContext *context, QWidget *parent = nullptr);

    void setRange(double minimum, double maximum, int divisions = 0);
    void setValue(double value); // clamped to the range
    void setValueLabel(const QString &label);
    double value() const { return _value; }
    double minimum() const { return _minimum; }
    double maximum() const { return _maximum; }
    int divisions() const { return _divisions; }
    bool dragging() const { return _dragging; }
    // Moves the slider as a drag to `value` would (snapped, clamped) and reports it.
    void dragTo(double value);

    QSize sizeHint() const override { return {240, 48}; }

signals:
    void moved(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double snapped(double value) const;
    double valueAt(qreal x) const;
    QRectF track() const;

    UiContext *_context;
    double _minimum = 0;
    double _maximum = 1;
    int _divisions = 0;
    double _value = 0;
    QString _valueLabel;
    bool _dragging = false;
};

} // namespace quorvane::ui
