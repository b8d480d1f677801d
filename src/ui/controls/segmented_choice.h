#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class UiContext;

// A row of segments of which exactly one is chosen, in an outlined pill: the chosen one is tinted with
// the accent and marked with a check before its label. Choosing another segment (a tap, or the arrow
// keys while focused) runs the callback with its index; the owner then marks it with setSelected().
class SegmentedChoice : public QWidget {
    Q_OBJECT
public:
    SegmentedChoice(UiContext *context, std::function<void(int)> onChoose, QWidget *parent = nullptr);

    void setLabels(const QStringList &labels);
    const QStringList &labels() const { return _labels; }
    void setSelected(int index);
    int selected() const { return _selected; }
    // Where segment `index` is drawn (for taps in tests and for hit testing).
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<int> segmentWidths() const;
    int segmentAt(const QPoint &point) const;
    void choose(int index);

    UiContext *_context;
    std::function<void(int)> _onChoose;
    QStringList _labels;
    int _selected = 0;
    int _pressed = -1;
};

} // namespace quorvane::ui
