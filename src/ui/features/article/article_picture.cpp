#include "ui/features/article/article_picture.h"

#include "ui/images/news_image.h"

#include <QResizeEvent>

#include <cmath>

namespace quorvane::ui {

ArticlePicture::ArticlePicture(UiContext *context, ImageLoader loader, QWidget *parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _image = new NewsImage(context, std::move(loader), this);
    _image->setFit(ImageFit::Cover);
    _image->setCornerRadii(CornerRadii::all(22));
}

void ArticlePicture::setStory(const NewsArticle &story, const QString &title) {
    _image->setSemanticLabel(title);
    _image->setSource(story.imageAsset(), story.imageUrl());
}

void ArticlePicture::setNarrow(bool narrow) {
    if (narrow != _narrow) {
        _narrow = narrow;
        updateGeometry();
    }
}

int ArticlePicture::heightForWidth(int width) const { return int(std::round(width / aspectRatio())); }

void ArticlePicture::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    _image->setGeometry(rect());
}

} // namespace quorvane::ui
