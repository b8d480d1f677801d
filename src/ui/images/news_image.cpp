#include "ui/images/news_image.h"

#include "core/async/detach.h"
#include "ui/ui_context.h"

#include <QPainter>

namespace quorvane::ui {

NewsImage::NewsImage(UiContext *context, ImageLoader loader, QWidget *parent)
    : QWidget(parent), _context(context), _loader(std::move(loader)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _context->follow(this);
    setSource(QString(), QString());
}

void NewsImage::setSource(const QString &asset, const QString &imageUrl) {
    if (_generation > 0 && asset == _asset && imageUrl == _imageUrl) {
        return;
    }
    _asset = asset;
    _imageUrl = imageUrl;
    const quint64 generation = ++_generation;
    _picture.reset();
    _scaled = QPixmap();
    if (auto ready = cachedNewsPicture(_loader, asset, imageUrl)) {
        display(std::move(*ready));
        return;
    }
    update();
    detachFor(
        this, loadNewsPicture(_loader, asset, imageUrl),
        [this, generation](NewsPicture picture) {
            if (generation == _generation) {
                display(std::move(picture));
            }
        },
        QStringLiteral("Loading a story picture"));
}

void NewsImage::display(NewsPicture picture) {
    _picture = std::move(picture);
    _scaled = QPixmap();
    update();
    emit pictureChanged();
}

void NewsImage::setFit(ImageFit fit) {
    if (fit != _fit) {
        _fit = fit;
        _scaled = QPixmap();
        update();
    }
}

void NewsImage::setSemanticLabel(const QString &label) { setAccessibleName(label); }

void NewsImage::setCornerRadii(const CornerRadii &radii) {
    _radii = radii;
    update();
}

std::optional<NewsPicture::Source> NewsImage::shownSource() const {
    return _picture ? std::optional(_picture->source) : std::nullopt;
}

void NewsImage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (!_radii.isZero()) {
        painter.setClipPath(_radii.path(box));
    }
    if (!_picture) {
        painter.fillRect(box, _context->theme().colors().surfaceContainerHighest);
        return;
    }
    if (_picture->image.isNull()) {
        paintNewsPlaceholder(&painter, box);
        return;
    }
    // Scaling a large picture on every paint is slow; scale once per size.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (_scaled.isNull() || _scaledFor != pixels) {
        _scaledFor = pixels;
        _scaled = QPixmap(pixels);
        _scaled.fill(Qt::transparent);
        QPainter scaler(&_scaled);
        paintNewsPicture(&scaler, QRectF(QPointF(0, 0), QSizeF(pixels)), *_picture, _fit);
        _scaled.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(QPointF(0, 0), _scaled);
}

} // namespace quorvane::ui
