#pragma once

#include <QObject>
#include <QPoint>

class QAbstractScrollArea;

namespace quorvane::ui {

// Pull to refresh on a desktop scroll view: at the top of the view, scrolling further up with the wheel
// or touchpad, or dragging the content down with the mouse, past a threshold, asks for a refresh. The
// view scrolls as usual everywhere else.
class PullToRefresh : public QObject {
    Q_OBJECT
public:
    // Wheel travel (eighths of a degree, 120 a notch) and drag distance (pixels) that make a pull.
    static constexpr int wheelThreshold = 240;
    static constexpr int dragThreshold = 72;

    explicit PullToRefresh(QAbstractScrollArea *view);

signals:
    void pulled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool atTop() const;

    QAbstractScrollArea *_view;
    int _wheel = 0;
    bool _dragging = false;
    QPoint _dragStart;
};

} // namespace quorvane::ui
