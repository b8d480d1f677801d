#pragma once

#include "ui/images/image_loader.h"
#include "ui/images/news_picture.h"
#include "ui/painting/corner_radii.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace quorvane::ui {

class SizedPicture;
class UiContext;

// A story or advertisement picture with its fallbacks (see loadNewsPicture): the network picture, else
// the packaged one, else the blue placeholder. Shows the theme's highest surface colour while loading,
// never a broken-picture sign. Corners may be rounded; the picture is clipped to them. The picture is
// decoded for the size the widget is painted at in device pixels, and again when a resize takes it past a
// rounding step; a widget not painted yet loads nothing.
class NewsImage : public QWidget {
    Q_OBJECT
public:
    NewsImage(UiContext *context, ImageLoader loader, QWidget *parent = nullptr);

    // Starts loading at once when the widget has been painted before, else when it first is; a picture
    // already in the cache shows without a loading frame.
    void setSource(const QString &asset, const QString &imageUrl);
    void setFit(ImageFit fit);
    // The accessibility label (callers pass the story's title).
    void setSemanticLabel(const QString &label);
    void setCornerRadii(const CornerRadii &radii);

    // Whether no picture is shown yet, or a sharper one for a new size is on its way.
    bool isLoading() const;
    // What is shown once loading has ended.
    std::optional<NewsPicture::Source> shownSource() const;

signals:
    // Loading ended and the picture (or its fallback) is shown.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UiContext *_context;
    SizedPicture *_picture;
    CornerRadii _radii;
    // The picture scaled to the widget, remade when the size, fit or picture changes.
    QPixmap _scaled;
    QSize _scaledFor;
};

} // namespace quorvane::ui
