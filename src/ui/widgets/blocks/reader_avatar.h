#pragma once

#include <QWidget>

class QPainter;

namespace quorvane::ui {

class UiContext;

// The reader's round avatar: a disc shading from a light blue (top left) to the accent (bottom right)
// with the brand initial "Q" in white, extra-bold, at 0.4 of the diameter.
class ReaderAvatar : public QWidget {
    Q_OBJECT
public:
    ReaderAvatar(UiContext *context, qreal size = 40, QWidget *parent = nullptr);

    void setDiameter(qreal size);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The avatar in the largest circle centred in `rect`.
    static void paint(QPainter *painter, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _size;
};

} // namespace quorvane::ui
