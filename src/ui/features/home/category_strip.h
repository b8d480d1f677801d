#pragma once

#include "core/models/news.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

// The home screen's row of categories: each name above a short bar, the selected one in heavier ink
// with an accent bar that grows in. Wider than the screen, it scrolls sideways (wheel or drag).
// Painted in one widget.
class CategoryStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 46;

    CategoryStrip(UiContext *context, QList<NewsCategory> categories, QWidget *parent = nullptr);

    // The selected category; one not in the strip selects no entry. `labels` are the translated names
    // in the strip's order.
    void setSelection(NewsCategory selected, QStringList labels);
    std::optional<int> selectedIndex() const { return _selected; }
    // Where entry `index` is drawn, in the strip's coordinates (after scrolling).
    QRect entryRect(int index) const;
    int scrollOffset() const { return _offset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, kHeight}; }

signals:
    void categoryTapped(NewsCategory category);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QList<qreal> entryWidths() const;
    int contentWidth() const;
    void scrollTo(int offset);
    std::optional<int> entryAt(QPoint point) const;

    UiContext *_context;
    QList<NewsCategory> _categories;
    QStringList _labels;
    std::optional<int> _selected;
    std::optional<int> _previous; // the entry whose bar shrinks while the new one grows
    qreal _barProgress = 1;        // 0 → 1 as the selected bar grows
    QVariantAnimation *_barAnimation;
    int _offset = 0;               // scrolled distance from the start edge
    std::optional<int> _hovered;
    std::optional<QPoint> _pressAt;
    int _pressOffset = 0;
    bool _dragging = false;
};

} // namespace quorvane::ui::home
