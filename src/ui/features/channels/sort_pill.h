#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace quorvane::ui {

class UiContext;

// The sort switch of the wide channels header: "latest" and "most read" as two segments in a bordered
// rounded box. The chosen one is filled with the accent, its label white; the other is clear with a
// muted label. A tap on a segment runs the callback with true for "most read", false for "latest".
class SortPill : public QWidget {
    Q_OBJECT
public:
    SortPill(UiContext *context, std::function<void(bool mostRead)> onChoose, QWidget *parent = nullptr);

    void setLabels(const QString &latest, const QString &popular);
    void setMostRead(bool mostRead);
    bool mostRead() const { return _mostRead; }
    // Where a segment is drawn: false for "latest", true for "most read".
    QRect segmentRect(bool mostRead) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int segmentWidth(const QString &label) const;

    UiContext *_context;
    std::function<void(bool)> _onChoose;
    QString _latest;
    QString _popular;
    bool _mostRead = false;
};

} // namespace quorvane::ui
