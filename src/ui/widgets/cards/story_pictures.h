#pragma once

#include "ui/images/image_loader.h"
#include "ui/images/news_picture.h"
#include "ui/images/scaled_picture_cache.h"
#include "ui/painting/corner_radii.h"

#include <QObject>
#include <QSet>
#include <QSize>

#include <memory>
#include <optional>

class QPainter;

namespace quorvane::ui {

// Story pictures for painted cards and lists. A picture at hand is drawn at once, decoded for the size
// it is drawn at, then scaled and rounded once per size into the shared cache of scaled pictures; one
// that is not is drawn as a loading fill while it loads with its fallbacks (see loadNewsPicture), and
// pictureReady() fires when it is there so the view repaints. What was decided for a picture (its
// fallback, a failed address) is known to the loader, so a failed address is not fetched again on
// every paint. The object holds no picture of its own, so any number of cards may each have one.
class StoryPictures : public QObject {
    Q_OBJECT
public:
    StoryPictures(ImageLoader loader, std::shared_ptr<ScaledPictureCache> scaled, QObject *parent = nullptr);

    const ImageLoader &loader() const { return _loader; }

    // Draws the picture of `asset` and `imageUrl` covering `rect`, clipped to `radii`.
    void paint(QPainter *painter, const QRectF &rect, const QString &asset, const QString &imageUrl,
               const CornerRadii &radii, const QColor &loadingFill);
    // The settled picture for a box of `pixels` (device pixels) when it is at hand; otherwise starts
    // loading it and gives none.
    std::optional<NewsPicture> picture(const QString &asset, const QString &imageUrl, QSize pixels);

    // Whether this object waits for a picture.
    bool isLoading() const { return !_pending.isEmpty(); }
    // Picture loads running in the whole program, for tools that wait for every picture to show.
    static int loadsInFlight();

signals:
    void pictureReady();

private:
    ImageLoader _loader;
    std::shared_ptr<ScaledPictureCache> _scaled; // by source, size and corners
    QSet<QString> _pending;                      // by source and size
    // A picture that arrived but was too large for the loader to keep, so that drawing it does not start
    // its load again (only ever one, and only for such a picture).
    std::optional<std::pair<QString, NewsPicture>> _unkept;
};

} // namespace quorvane::ui
