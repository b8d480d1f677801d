#pragma once

#include "core/models/news.h"
#include "ui/text/paragraph_layout.h"

#include <QAbstractScrollArea>
#include <QList>

#include <memory>

namespace quorvane::ui {

class UiContext;

// The stories of the keyword page as one painted list: for each, the title (semi-bold, two lines at
// most) and 4 px below it the summary (two lines at most), 8 px of room above and below, a one-pixel
// divider between neighbours. Margins of 16 at the sides, 12 above and 24 below. Rows are laid out for
// the current width only, so long lists stay cheap; the scroll position survives new contents.
class KeywordResultList : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit KeywordResultList(UiContext *context, QWidget *parent = nullptr);

    // Lays the rows out again only when the stories or the language differ from those shown.
    void setStories(QList<NewsArticle> stories, AppLanguage language);
    const QList<NewsArticle> &stories() const { return _stories; }

    // The row under a point of the viewport, or -1.
    int rowAt(const QPoint &position) const;
    // Where row `index` lies in the viewport (after scrolling).
    QRect rowRect(int index) const;

signals:
    // The story at `row` of stories() was tapped.
    void storyActivated(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Row {
        std::unique_ptr<ParagraphLayout> title;
        std::unique_ptr<ParagraphLayout> summary;
        int top = 0;    // in content coordinates
        int height = 0;
    };
    void relayout();
    void setHovered(int row);

    UiContext *_context;
    QList<NewsArticle> _stories;
    AppLanguage _language;
    std::vector<Row> _rows;
    int _contentHeight = 0;
    int _laidOutWidth = -1;
    int _hovered = -1;
    int _pressed = -1;
};

} // namespace quorvane::ui
