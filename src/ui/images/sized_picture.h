#pragma once

#include "ui/images/image_loader.h"
#include "ui/images/news_picture.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace quorvane::ui {

// The size `widget` is painted at in device pixels at `ratio`: what its picture is decoded for.
QSize drawnPixels(const QWidget &widget, qreal ratio);

// The picture of one story or advertisement, with its fallbacks (see loadNewsPicture), for a box whose
// size changes: loaded for the size it is drawn at, and loaded again when that size moves to another
// decode box (a resize past a rounding step, another screen). The picture at hand stays until the one
// for the new size is there.
class SizedPicture : public QObject {
    Q_OBJECT
public:
    explicit SizedPicture(ImageLoader loader, QObject *parent = nullptr);

    // Forgets the picture at hand and loads the new one for `pixels`, or for the last size given when
    // that is empty (once a size is known, when none is). The same source again only counts as a new
    // size.
    void setSource(const QString &asset, const QString &imageUrl, QSize pixels);
    // The size the picture is drawn at, in device pixels; an empty size changes nothing.
    void setPixels(QSize pixels);
    // How the picture fills its box (Cover unless told): another fit loads the picture again.
    void setFit(ImageFit fit);
    ImageFit fit() const { return _fit; }

    // The picture once one has arrived (it may be for an earlier size while a new one loads).
    const std::optional<NewsPicture> &picture() const { return _picture; }
    // Whether no picture is at hand yet, or one for the present size is on its way.
    bool isLoading() const { return _loading || !_picture; }

signals:
    // A picture arrived (from the cache, at once, or later).
    void changed();

private:
    void load();

    ImageLoader _loader;
    QString _asset;
    QString _imageUrl;
    bool _sourceSet = false;
    QSize _pixels;
    ImageFit _fit = ImageFit::Cover;
    QSize _loadedBox; // the decode box of the picture at hand, or of the one on its way
    quint64 _generation = 0;
    bool _loading = false;
    std::optional<NewsPicture> _picture;
};

} // namespace quorvane::ui
