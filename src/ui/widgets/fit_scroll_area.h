#pragma once

#include <QScrollArea>

namespace quorvane::ui {

// A frameless, see-through scroll area along one axis whose size hint is its content's natural size, so
// that it takes no more room than the content needs and scrolls only when it is given less. The content
// follows the area's width (vertical) or height (horizontal).
class FitScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit FitScrollArea(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Takes `content` (its background is left see-through).
    void setContent(QWidget *content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A sideways area scrolls with the ordinary (vertical) wheel too.
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitContent();

    Qt::Orientation _orientation;
};

} // namespace quorvane::ui
