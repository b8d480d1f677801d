#include "ui/images/sized_picture.h"

#include "core/async/detach.h"

#include <QWidget>

namespace quorvane::ui {

QSize drawnPixels(const QWidget &widget, qreal ratio) { return (QSizeF(widget.size()) * ratio).toSize(); }

SizedPicture::SizedPicture(ImageLoader loader, QObject *parent) : QObject(parent), _loader(std::move(loader)) {}

void SizedPicture::setSource(const QString &asset, const QString &imageUrl, QSize pixels) {
    if (_sourceSet && asset == _asset && imageUrl == _imageUrl) {
        setPixels(pixels);
        return;
    }
    _sourceSet = true;
    _asset = asset;
    _imageUrl = imageUrl;
    _picture.reset();
    _loadedBox = QSize();
    _loading = false;
    ++_generation; // a load still running is for the old source
    if (!pixels.isEmpty()) {
        _pixels = pixels;
    }
    if (!_pixels.isEmpty()) {
        load();
    }
}

void SizedPicture::setPixels(QSize pixels) {
    if (pixels.isEmpty()) {
        return; // the last size stays the one to load at
    }
    _pixels = pixels;
    if (_sourceSet && _loader.decodeBoxFor(pixels) != _loadedBox) {
        load();
    }
}

void SizedPicture::setFit(ImageFit fit) {
    if (fit == _fit) {
        return;
    }
    _fit = fit;
    if (_sourceSet && !_pixels.isEmpty()) {
        load();
    }
}

void SizedPicture::load() {
    _loadedBox = _loader.decodeBoxFor(_pixels);
    const quint64 generation = ++_generation;
    if (auto ready = cachedNewsPicture(_loader, _asset, _imageUrl, _pixels, _fit)) {
        _loading = false;
        _picture = std::move(*ready);
        emit changed();
        return;
    }
    _loading = true;
    detachFor(
        this, loadNewsPicture(_loader, _asset, _imageUrl, _pixels, _fit),
        [this, generation](NewsPicture picture) {
            if (generation == _generation) {
                _loading = false;
                _picture = std::move(picture);
                emit changed();
            }
        },
        QStringLiteral("Loading a story picture"));
}

} // namespace quorvane::ui
