#pragma once

#include <QLayout>
#include <QList>

namespace quorvane::ui {

// Lays items out in rows from the start edge, wrapping to a new row when the next item would not fit:
// the meta line and the tag pills of the reading view. Items keep their size hints and are centred
// vertically in their row. Mirrors in right-to-left layouts. Height-for-width.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget *parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    // Removes every item; their widgets are hidden and deleted later.
    void clear();

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> _items;
    int _horizontal;
    int _vertical;
};

} // namespace quorvane::ui
