#pragma once

#include "ui/widgets/cards/story_painter.h"
#include "ui/widgets/cards/story_widget.h"

namespace quorvane::ui {

struct StoryRowLook {
    qreal thumbWidth = 112;   // the thumbnail's width; its height is 0.74 of it
    bool showCategory = true; // the category's name above the title
    QString highlight;        // a search query to mark in the title and summary
    qreal trailingWidth = 0;  // room kept at the row's end for a control (StoryRow sets it)
};

// The list row of search results, favourites and history: a rounded thumbnail at the start; beside it
// the category's name in its colour, the title (14.5 px, two lines) and the muted summary (two lines),
// both with the query's matches marked, and the compact meta line; optionally a control at the end.
class StoryRowPainter : public StoryPainter {
public:
    StoryRowPainter(CardEnvironment environment, StoryRowLook look);

    static constexpr qreal kPaddingX = 8;
    static constexpr qreal kPaddingY = 10;
    static constexpr qreal kRadius = 16;

    const StoryRowLook &look() const { return _look; }
    void setLook(StoryRowLook look);
    qreal heightForWidth(qreal width, const NewsArticle &story) const override;
    void paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const override;
    QPainterPath shape(const QRectF &rect) const override;

    std::shared_ptr<const ParagraphLayout> titleLayout(qreal width, const NewsArticle &story,
                                                       Qt::LayoutDirection direction) const;
    std::shared_ptr<const ParagraphLayout> summaryLayout(qreal width, const NewsArticle &story,
                                                         Qt::LayoutDirection direction) const;

private:
    qreal columnWidth(qreal width) const;
    qreal columnHeight(qreal width, const NewsArticle &story, Qt::LayoutDirection direction) const;
    StoryRowLook _look;
};

// The row as a widget, with an optional control (a remove button, a checkbox) at its end.
class StoryRow : public StoryWidget {
    Q_OBJECT
public:
    StoryRow(const ScreenServices &services, NewsArticle story, std::function<void()> onTap, StoryRowLook look = {},
             QWidget *trailing = nullptr, QWidget *parent = nullptr);

    QWidget *trailing() const { return _trailing; }
    void setHighlight(const QString &query);
    const StoryRowPainter &rowPainter() const;

protected:
    int preferredWidth() const override { return 520; }
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    StoryRowPainter &painter();
    void placeTrailing();

    QWidget *_trailing;
};

} // namespace quorvane::ui
