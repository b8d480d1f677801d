#pragma once

#include <QLayout>
#include <QList>

namespace quorvane::ui {

// Lays its widgets out in reading order along lines that wrap when the width runs out, like words in a
// paragraph: chips, tags, suggestion pills and meta lines. Each widget keeps its size hint (narrowed to
// the line when it is wider) and is centred vertically in its line. Lines start at the leading edge, so
// they begin on the right in right-to-left layouts. Height for width, so box layouts around it give it
// the lines it needs.
class WrapLayout : public QLayout {
    Q_OBJECT
public:
    explicit WrapLayout(QWidget *parent = nullptr, int horizontalSpacing = 8, int verticalSpacing = 8);
    ~WrapLayout() override;

    void setSpacings(int horizontal, int vertical);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    // Takes every widget out, hidden and deleted later (a tap inside one may be what asked for this).
    void clear();

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places (or only measures, when `apply` is false) the items in `rect`; returns the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> _items;
    int _horizontal;
    int _vertical;
};

} // namespace quorvane::ui
