#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace quorvane::ui {

class UiContext;

// The pill of the two library tabs, Favorites and History, each with its count. The selected tab is
// filled with the accent; a change of selection slides the fill over. Tapping a tab reports it, also
// when it is already selected (the screen leaves manage mode then).
class SavedTabs : public QWidget {
    Q_OBJECT
public:
    static constexpr int pillHeight = 46;

    explicit SavedTabs(UiContext *context, QWidget *parent = nullptr);

    void setLabels(const QString &favorites, const QString &history);
    void setCounts(int favorites, int history);
    void setHistoryShown(bool shown);
    bool historyShown() const { return _historyShown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // True for History, false for Favorites.
    void tabTapped(bool history);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF tabRect(int index) const;
    int tabAt(const QPointF &point) const;

    UiContext *_context;
    QString _labels[2];
    int _counts[2] = {0, 0};
    bool _historyShown = false;
    qreal _position = 0; // 0 under Favorites … 1 under History
    int _pressed = -1;
    QPointer<QVariantAnimation> _slide;
};

} // namespace quorvane::ui
