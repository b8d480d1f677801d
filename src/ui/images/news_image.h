#pragma once

#include "ui/images/image_loader.h"
#include "ui/images/news_picture.h"
#include "ui/painting/corner_radii.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace quorvane::ui {

class UiContext;

// A story or advertisement picture with its fallbacks (see loadNewsPicture): the network picture, else
// the packaged one, else the blue placeholder. Shows the theme's highest surface colour while loading,
// never a broken-picture sign. Corners may be rounded; the picture is clipped to them.
class NewsImage : public QWidget {
    Q_OBJECT
public:
    NewsImage(UiContext *context, ImageLoader loader, QWidget *parent = nullptr);

    // Starts loading at once; a picture already in the cache shows without a loading frame.
    void setSource(const QString &asset, const QString &imageUrl);
    void setFit(ImageFit fit);
    // The accessibility label (callers pass the story's title).
    void setSemanticLabel(const QString &label);
    void setCornerRadii(const CornerRadii &radii);

    bool isLoading() const { return !_picture.has_value(); }
    // What is shown once loading has ended.
    std::optional<NewsPicture::Source> shownSource() const;

signals:
    // Loading ended and the picture (or its fallback) is shown.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void display(NewsPicture picture);

    UiContext *_context;
    ImageLoader _loader;
    ImageFit _fit = ImageFit::Cover;
    CornerRadii _radii;
    QString _asset;
    QString _imageUrl;
    quint64 _generation = 0;
    std::optional<NewsPicture> _picture;
    // The picture scaled to the widget, remade when the size, fit or picture changes.
    QPixmap _scaled;
    QSize _scaledFor;
};

} // namespace quorvane::ui
