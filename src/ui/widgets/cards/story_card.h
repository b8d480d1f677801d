#pragma once

#include "ui/widgets/cards/story_painter.h"
#include "ui/widgets/cards/story_widget.h"

#include <optional>

namespace quorvane::ui {

struct StoryCardLook {
    bool showSummary = true;           // the summary under the title
    std::optional<qreal> imageHeight;  // a fixed picture height
    bool compact = false;              // smaller title, two lines at most
    // The card fills a box of fixed height (a grid cell): the picture takes a share of that height and
    // the text below is clipped at the card's bottom. Otherwise (a list) the picture keeps its aspect.
    bool fillsCell = false;
};

// The grid card: a card (20 px corners, thin border) with the picture on top, the category pill over
// its top start corner and, for a story saved offline, the "离线" badge over its top end corner; below,
// the title (17 px, three lines; compact 15.5 px, two), the muted summary (two lines) and the meta line.
// In a cell too short for all of it the text keeps to whole lines: the summary gives up lines first,
// then the meta line, then the title down to one line; what still does not fit is clipped.
class StoryCardPainter : public StoryPainter {
public:
    StoryCardPainter(CardEnvironment environment, StoryCardLook look);

    static constexpr qreal kRadius = 20;
    // The picture's height in a card of `size`: the fixed height; in a cell its share of the cell's
    // height (0.46 compact, 0.5 otherwise) kept within 110..260; in a list 1.6:1 (compact) or 16:9.
    static qreal imageHeightFor(const StoryCardLook &look, const QSizeF &size);

    const StoryCardLook &look() const { return _look; }
    qreal heightForWidth(qreal width, const NewsArticle &story) const override;
    void paint(QPainter *painter, const QRectF &rect, const NewsArticle &story, const CardState &state) const override;
    QPainterPath shape(const QRectF &rect) const override;

    // The title laid out for a card `width` wide, at most `maxLines` lines (0: the look's limit).
    std::shared_ptr<const ParagraphLayout> titleLayout(qreal width, const NewsArticle &story,
                                                       Qt::LayoutDirection direction, int maxLines = 0) const;

private:
    qreal padding() const { return _look.compact ? 12 : 14; }
    TextStyle titleStyle() const;
    qreal textHeight(qreal width, const NewsArticle &story, Qt::LayoutDirection direction) const;
    StoryCardLook _look;
};

// The grid card as a widget. It shows the offline badge while the offline check says so (by default
// AppState::isOffline), looking again whenever the state changes and repainting only when the answer does.
class StoryCard : public StoryWidget {
    Q_OBJECT
public:
    using OfflineCheck = std::function<bool(const QString &storyId)>;

    StoryCard(const ScreenServices &services, NewsArticle story, std::function<void()> onTap, StoryCardLook look = {},
              QWidget *parent = nullptr);

    void setOfflineCheck(OfflineCheck check);
    bool showsOfflineBadge() const { return _offline; }
    const StoryCardPainter &cardPainter() const;

    bool hasHeightForWidth() const override;

protected:
    CardState cardState() const override;

private:
    void recheckOffline();

    OfflineCheck _offlineCheck;
    bool _offline = false;
};

} // namespace quorvane::ui
