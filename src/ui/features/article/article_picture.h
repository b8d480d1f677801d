#pragma once

#include "core/models/news.h"
#include "ui/images/image_loader.h"

#include <QWidget>

namespace quorvane::ui {

class UiContext;
class NewsImage;

// The story's picture in a box with 22 px rounded corners whose height follows its width: 1.6 : 1 on a
// narrow window, 32 : 17 on a wide one.
class ArticlePicture : public QWidget {
    Q_OBJECT
public:
    ArticlePicture(UiContext *context, ImageLoader loader, QWidget *parent = nullptr);

    void setStory(const NewsArticle &story, const QString &title);
    void setNarrow(bool narrow);
    qreal aspectRatio() const { return _narrow ? 1.6 : 32.0 / 17.0; }
    NewsImage *image() const { return _image; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {800, heightForWidth(800)}; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    NewsImage *_image;
    bool _narrow = false;
};

} // namespace quorvane::ui
