#pragma once

#include "core/models/news.h"
#include "ui/widgets/blocks/tap_target.h"

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

// The breaking-news line of the mobile home: an orange-tinted box with a solid "breaking" tag, the
// story's title on one line and a chevron. Emits tapped(); story() is the one shown.
class BreakingStrip : public TapTarget {
    Q_OBJECT
public:
    explicit BreakingStrip(UiContext *context, QWidget *parent = nullptr);

    void setStory(const NewsArticle &story, QString tagLabel);
    const NewsArticle &story() const { return _story; }
    // The title as shown (cut with an ellipsis when it does not fit).
    QString shownTitle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped();

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Geometry {
        QRectF tag;
        QRectF title;
        QRectF chevron;
    };
    Geometry geometry() const;

    UiContext *_context;
    NewsArticle _story;
    QString _tag;
};

} // namespace quorvane::ui::home
