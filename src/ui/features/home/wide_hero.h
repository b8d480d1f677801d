#pragma once

#include "core/models/news.h"

#include <QList>
#include <QWidget>

namespace quorvane::ui::home {

class HomeCards;

// The featured block of the wide home: the first featured story as a large picture card and the next
// two beside it in a column (wider than 720 px), or in a row of small cards below it.
class WideHero : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideThreshold = 720; // wider than this: the side column
    static constexpr int kTallHeight = 388;
    static constexpr int kShortHeight = 340;
    static constexpr int kSideColumn = 264;
    static constexpr int kGap = 14;
    static constexpr int kSideGap = 12;
    static constexpr int kRowHeight = 230; // the row of small cards under the main card

    WideHero(const HomeCards *cards, QWidget *parent = nullptr);

    void setStories(QList<NewsArticle> stories);
    const QList<NewsArticle> &stories() const { return _stories; }
    QWidget *mainCard() const { return _main; }
    const QList<QWidget *> &sideCards() const { return _sides; }
    bool sideColumn() const { return width() > kWideThreshold; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {width(), heightForWidth(width())}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width())}; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void place();

    const HomeCards *_cards;
    QList<NewsArticle> _stories;
    QWidget *_main = nullptr;
    QList<QWidget *> _sides;
    std::optional<bool> _builtWide; // which form the cards were made for
};

} // namespace quorvane::ui::home
