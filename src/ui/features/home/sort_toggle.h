#pragma once

#include <QWidget>

class QVariantAnimation;

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

// Two segments in a bordered box, "latest" and "most read"; the selected one is filled with the accent
// and the fill slides across when the choice changes.
class SortToggle : public QWidget {
    Q_OBJECT
public:
    explicit SortToggle(UiContext *context, QWidget *parent = nullptr);

    void setState(bool mostRead, QString latestLabel, QString popularLabel);
    bool mostRead() const { return _mostRead; }
    // The segment of "latest" (0) or "most read" (1), mirrored in right-to-left layouts.
    QRect segmentRect(int segment) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void mostReadTapped(bool mostRead);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal segmentWidth(int segment) const;

    UiContext *_context;
    bool _mostRead = false;
    QString _labels[2];
    qreal _fill = 0; // 0 under "latest", 1 under "most read"
    QVariantAnimation *_animation;
};

} // namespace quorvane::ui::home
