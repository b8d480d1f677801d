#pragma once

#include <QMargins>
#include <QWidget>

class QPainter;

namespace quorvane::ui {

class UiContext;

// A card around a column of rows: 20 px rounded corners, a thin border, the theme's card colour, the
// child inside `padding`. Height-for-width follows the child.
class SectionCard : public QWidget {
    Q_OBJECT
public:
    SectionCard(UiContext *context, QWidget *child, QMargins padding = {14, 4, 14, 4}, QWidget *parent = nullptr);

    QWidget *child() const { return _child; }
    void setPadding(QMargins padding);

    static constexpr qreal kRadius = 20;
    // The card's background and border in `rect`, for painted lists.
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    QWidget *_child;
};

} // namespace quorvane::ui
