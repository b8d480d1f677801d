#pragma once

#include "core/l10n/l10n.h"
#include "core/models/news.h"

#include <QWidget>

class QPainter;

namespace quorvane {
class AppState;
}

namespace quorvane::ui {

class UiContext;

struct StoryMetaLook {
    bool light = false;      // white lettering on a picture
    bool showSource = false; // append " · " and the source
    bool compact = false;    // smaller type
};

// The meta line of a story: a clock, how long ago it was published and, optionally, a middle dot and
// its source. The source is shortened with an ellipsis when the line is too narrow; the time never is.
class StoryMetaPainter {
public:
    // The texts as shown in `width`: the time whole, the source cut to what fits (empty without it).
    struct Line {
        QString time;
        QString source;
    };
    static Line layOut(const UiContext &ui, const L10n &l10n, const NewsArticle &story, const StoryMetaLook &look,
                       qreal width);

    static qreal height(const UiContext &ui, const StoryMetaLook &look);
    // Draws the line in `rect`, from its leading edge in `direction`, centred vertically.
    static void paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const L10n &l10n,
                      const NewsArticle &story, const StoryMetaLook &look, Qt::LayoutDirection direction);
};

// The meta line as a widget (the side cards of the wide hero).
class StoryMeta : public QWidget {
    Q_OBJECT
public:
    StoryMeta(UiContext *context, const AppState *state, NewsArticle story, StoryMetaLook look = {},
              QWidget *parent = nullptr);

    void setStory(NewsArticle story);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    L10n l10n() const;

    UiContext *_context;
    const AppState *_state;
    NewsArticle _story;
    StoryMetaLook _look;
};

} // namespace quorvane::ui
