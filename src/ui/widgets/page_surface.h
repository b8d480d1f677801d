#pragma once

#include <QColor>
#include <QWidget>

namespace quorvane::ui {

// A plain widget that fills itself with one colour: the page background behind the screens.
class PageSurface : public QWidget {
    Q_OBJECT
public:
    explicit PageSurface(QWidget *parent = nullptr);
    void setColor(const QColor &color);
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};

} // namespace quorvane::ui
