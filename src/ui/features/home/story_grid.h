#pragma once

#include "core/models/news.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;

namespace quorvane::ui::home {

// A grid of story cards in rows of a fixed height, as long as its list. Only the cards of the rows in
// and near the scrolling viewport exist as widgets: the rest of the grid is empty space that fills in
// as it scrolls into view, so a list of a hundred stories costs no more than a screenful.
//
// A new list keeps the cards of stories that stay (moved to their new cells) and makes cards only for
// stories that are new in view.
class StoryGrid : public QWidget {
    Q_OBJECT
public:
    struct Shape {
        int columns = 2;
        int rowHeight = 252;
        int spacing = 12; // between cells, both ways

        friend bool operator==(const Shape &, const Shape &) = default;
    };
    // Makes the card of one story as a child of `parent`; the grid places and deletes it.
    using CardFactory = std::function<QWidget *(const NewsArticle &story, QWidget *parent)>;

    explicit StoryGrid(CardFactory factory, QWidget *parent = nullptr);

    void setStories(QList<NewsArticle> stories);
    const QList<NewsArticle> &stories() const { return _stories; }
    void setShape(Shape shape);
    Shape shape() const { return _shape; }
    // Drops every card, so each is made anew (the language or the cards' look changed).
    void rebuildCards();

    int rowCount() const;
    // The cell of story `index` in the grid's own coordinates (mirrored in right-to-left layouts).
    QRect cellRect(int index) const;
    // The card shown for story `index`, or null when that row is out of view.
    QWidget *cardAt(int index) const { return _cards.value(index); }
    int cardCount() const { return int(_cards.size()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the cards of the rows in view (plus half a viewport either way), drops the others.
    void realize();
    QRect bandInView() const;
    void watchScrollArea();
    void dropCard(QWidget *card);

    CardFactory _factory;
    Shape _shape;
    QList<NewsArticle> _stories;
    QHash<int, QWidget *> _cards;              // story index → its card
    QHash<const void *, QWidget *> _reusable; // cards of the previous list, by story record
    QPointer<QAbstractScrollArea> _scrollArea;
};

} // namespace quorvane::ui::home
