#pragma once

#include "core/models/news.h"
#include "ui/screen_services.h"

#include <QWidget>

#include <functional>

namespace quorvane::ui {

// One place of the leaderboard: the rank (from 1) in a narrow column at the top, in the accent for the
// first three places and in the muted grey after them, and the story's compact card with its summary.
class RankedStoryRow : public QWidget {
    Q_OBJECT
public:
    RankedStoryRow(const ScreenServices &services, int rank, NewsArticle story, std::function<void()> onTap,
                   QWidget *parent = nullptr);

    // The row's height at `width`, without building it.
    static int heightFor(const ScreenServices &services, const NewsArticle &story, int width);

    int rank() const { return _rank; }
    QWidget *card() const { return _card; }
    // The colour the rank is drawn in.
    QColor rankColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect rankRect() const;

    ScreenServices _services;
    int _rank;
    QWidget *_card;
};

} // namespace quorvane::ui
