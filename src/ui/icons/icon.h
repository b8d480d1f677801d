#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace quorvane::ui {

class UiContext;

// One icon from the icon font as a widget: `size` logical pixels square, in its own colour or the
// theme's ink. Icons that point along the reading direction are mirrored in right-to-left layouts.
class Icon : public QWidget {
    Q_OBJECT
public:
    Icon(UiContext *context, QString name, qreal size = 24, QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const { return _name; }
    // An invalid colour returns to the theme's ink.
    void setColor(const QColor &color);
    void setIconSize(qreal size);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    QString _name;
    QColor _color;
    qreal _size;
};

} // namespace quorvane::ui
