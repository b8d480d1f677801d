#pragma once

#include "ui/screen_services.h"
#include "ui/widgets/cards/story_delegate.h"
#include "ui/widgets/cards/story_painter.h"

#include <QListView>

#include <functional>
#include <memory>

namespace quorvane::ui {

class StoryListModel;
class StoryPictures;

// A painted list of story cards: one painter draws every visible card, so a feed of hundreds of stories
// costs what a screenful does. The cards stand in a column (full width, each as tall as its painter
// says), in a grid of equal cells, or side by side in a row that scrolls sideways. A click, Enter or
// Space on a card calls the tap callback with its story; the list never opens a story itself.
//
//     auto *results = new StoryListView(services, [](CardEnvironment env) {
//         return std::make_unique<StoryRowPainter>(env, StoryRowLook{.thumbWidth = 112});
//     });
//     results->setOnTap([services](const NewsArticle &story) { services.openStory(story); });
//     results->setStories(services.state->searchResults());
class StoryListView : public QListView {
    Q_OBJECT
public:
    using PainterFactory = std::function<std::unique_ptr<StoryPainter>(CardEnvironment)>;
    enum class Arrangement { Column, Grid, Row };

    StoryListView(const ScreenServices &services, const PainterFactory &makePainter, QWidget *parent = nullptr);

    // One card a line, `spacing` apart (the default).
    void showAsColumn(int spacing = 12);
    // `columns` cells a line, each `cellHeight` high, `spacing` apart.
    void showAsGrid(int columns, int cellHeight, int spacing = 16);
    // Cards `cardWidth` wide side by side, `spacing` apart, as tall as the tallest needs.
    void showAsRow(int cardWidth, int spacing = 12);
    Arrangement arrangement() const { return _arrangement; }

    // Without scrolling of its own: as tall as its content at its width (a list inside a page that
    // scrolls as a whole). Only the part on screen is still painted.
    void setFitsContent(bool fits);

    // Keeps the scroll position when the stories are the same ones (a state change that did not touch
    // the list).
    void setStories(QList<NewsArticle> stories);
    const QList<NewsArticle> &stories() const;
    void setOnTap(std::function<void(const NewsArticle &)> onTap) { _onTap = std::move(onTap); }
    void setOfflineCheck(StoryDelegate::OfflineCheck check);

    StoryPainter &storyPainter() const { return _delegate->storyPainter(); }
    template <typename Painter>
    Painter &painterAs() const {
        return static_cast<Painter &>(storyPainter());
    }
    StoryListModel *storyModel() const { return _model; }
    // Whether every picture drawn so far is shown (not loading).
    bool picturesSettled() const;
    // The card's rectangle for `row`, in viewport coordinates.
    QRect cardRect(int row) const;
    // Repaints after a change that keeps the sizes (a highlight); relayouts when sizes may change.
    void refresh(bool sizesChanged);

    bool hasHeightForWidth() const override { return _fitsContent; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QSize itemSize(const NewsArticle &story, int viewportWidth) const;
    QRect cardIn(const QRect &slot, int row, bool rtl) const;
    int viewportWidthFor(int width) const;
    int cellWidth(int viewportWidth) const;
    int rowHeight() const;
    void applyArrangement();
    void tap(const QModelIndex &index);

    UiContext *_ui;
    StoryPictures *_pictures;
    StoryListModel *_model;
    StoryDelegate *_delegate;
    Arrangement _arrangement = Arrangement::Column;
    int _spacing = 12;
    int _columns = 1;
    int _cellHeight = 0;
    int _cardWidth = 0;
    bool _fitsContent = false;
    QPersistentModelIndex _pressed;
    std::function<void(const NewsArticle &)> _onTap;
};

} // namespace quorvane::ui
