#pragma once

#include <QList>
#include <QWidget>

class QSpacerItem;
class QVBoxLayout;

namespace quorvane::ui {

// The scrolling content of the reading view: one column centred in the available width, at most
// 800 px wide, with room at the sides (more on wide windows) and above and below. Height-for-width, so
// a QScrollArea with a resizable widget scrolls it exactly as tall as its content.
class ReadingColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 800;

    explicit ReadingColumn(QWidget *parent = nullptr);

    // Adds a section below the others, `gap` pixels under the previous shown one. A hidden section takes
    // no room, its gap included.
    void addSection(QWidget *section, int gap);
    void setSidePadding(int padding);
    int columnWidth(int width) const;
    QWidget *column() const { return _column; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Section {
        QWidget *widget;
        QSpacerItem *spacer;
        int gap;
    };
    void placeColumn();
    void updateGaps();

    QWidget *_column;
    QVBoxLayout *_layout;
    QList<Section> _sections;
    int _sidePadding = 20;
};

} // namespace quorvane::ui
