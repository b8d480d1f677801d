#pragma once

#include "ui/widgets/blocks/ink_ripple.h"

#include <QPainterPath>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class UiContext;

// A widget tapped as a whole: cards, rows, pills and round buttons. With a tap callback it takes focus,
// shows a hand cursor, answers presses with an ink ripple inside its shape and runs the callback on a
// click (press and release inside) or on Enter or Space; without one it is inert. The callback is all it
// does: what a tap means is the caller's.
class TapTarget : public QWidget {
    Q_OBJECT
public:
    explicit TapTarget(UiContext *context, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    bool isTappable() const { return bool(_onTap); }

protected:
    UiContext *context() const { return _context; }
    // The outline the ink stays inside; the whole rectangle unless a subclass rounds it.
    virtual QPainterPath tapShape() const;
    // Paints the hover wash and the ripple inside tapShape() in `ink` (its alpha the ripple's strength).
    void paintInk(QPainter *painter, const QColor &ink) const;
    bool isHovered() const { return _hovered; }
    bool isPressed() const { return _pressed; }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void tap();

    UiContext *_context;
    std::function<void()> _onTap;
    InkRipple _ripple;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace quorvane::ui
