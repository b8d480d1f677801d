#pragma once

#include "ui/widgets/cards/story_painter.h"
#include "ui/widgets/cards/story_widget.h"

namespace quorvane::ui {

// The numbered row of the right rail and the search suggestions: the rank (from 1) in a narrow slot,
// heavy and italic, orange-red, orange and amber for the first three and muted after; the title (two
// lines) with the category and how long ago below it; a small rounded thumbnail at the end.
class TrendingRowPainter : public StoryPainter {
public:
    explicit TrendingRowPainter(CardEnvironment environment);

    // The colour of the number at 0-based `rank`.
    static QColor rankColor(const UiContext &ui, int rank);

    qreal heightForWidth(qreal width, const NewsArticle &story) const override;
    // The rank shown is the state's position.
    void paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const override;
    QPainterPath shape(const QRectF &rect) const override;

private:
    qreal columnWidth(qreal width) const;
};

class TrendingRow : public StoryWidget {
    Q_OBJECT
public:
    TrendingRow(const ScreenServices &services, int rank, NewsArticle story, std::function<void()> onTap,
                QWidget *parent = nullptr);

    int rank() const { return _rank; }
    void setRank(int rank);

protected:
    CardState cardState() const override;

private:
    int _rank;
};

} // namespace quorvane::ui
