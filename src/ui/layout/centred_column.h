#pragma once

#include <QMargins>
#include <QWidget>

namespace quorvane::ui {

// Holds one child at most `maxWidth` wide (after the side padding), centred across its own width, with
// padding around it: the readable column of a page in a wide window. Height for width, from the child's.
class CentredColumn : public QWidget {
    Q_OBJECT
public:
    CentredColumn(QWidget *child, int maxWidth, QMargins padding = {}, QWidget *parent = nullptr);

    QWidget *child() const { return _child; }
    void setPadding(QMargins padding);
    QMargins padding() const { return _padding; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int innerWidth(int width) const;
    void placeChild();

    QWidget *_child;
    int _maxWidth;
    QMargins _padding;
};

} // namespace quorvane::ui
