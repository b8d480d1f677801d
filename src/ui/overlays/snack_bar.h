#pragma once

#include "ui/text/paragraph_layout.h"

#include <QWidget>

namespace quorvane::ui {

class UiContext;

// A floating snack bar: one or two lines of plain text on the theme's snack-bar box. Painted whole,
// with an opacity for its fade.
class SnackBar : public QWidget {
    Q_OBJECT
public:
    SnackBar(UiContext *context, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _paragraph.text(); }
    void setOpacity(qreal opacity);
    qreal opacity() const { return _opacity; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void sync() const;

    UiContext *_context;
    mutable ParagraphLayout _paragraph;
    qreal _opacity = 1;
};

} // namespace quorvane::ui
