#include "ui/images/news_picture.h"

#include "core/theme/app_colors.h"
#include "ui/icons/icon_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

#include <algorithm>

namespace quorvane::ui {

namespace {

QString fallbackAsset(const QString &asset) { return asset.isEmpty() ? kDefaultCover.toString() : asset; }

QCoro::Task<NewsPicture> loadAsset(ImageLoader loader, QString asset, QSize box, ImageFit fit) {
    if (asset.isEmpty()) {
        co_return NewsPicture{};
    }
    QImage image = co_await loader.asset(asset, box, fit);
    if (image.isNull()) {
        co_return NewsPicture{};
    }
    co_return NewsPicture{NewsPicture::Source::Asset, std::move(image)};
}

std::optional<NewsPicture> cachedAsset(const ImageLoader &loader, const QString &asset, QSize box, ImageFit fit) {
    if (asset.isEmpty() || loader.hasFailedAsset(asset)) {
        return NewsPicture{};
    }
    if (auto image = loader.cachedAsset(asset, box, fit)) {
        return NewsPicture{NewsPicture::Source::Asset, std::move(*image)};
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<NewsPicture> loadNewsPicture(ImageLoader loader, QString asset, QString imageUrl, QSize box, ImageFit fit) {
    if (!imageUrl.isEmpty()) {
        QImage image = co_await loader.fetch(QUrl(imageUrl), box, fit);
        if (!image.isNull()) {
            co_return NewsPicture{NewsPicture::Source::Network, std::move(image)};
        }
        co_return co_await loadAsset(loader, fallbackAsset(asset), box, fit);
    }
    co_return co_await loadAsset(loader, asset, box, fit);
}

std::optional<NewsPicture> cachedNewsPicture(const ImageLoader &loader, const QString &asset, const QString &imageUrl,
                                             QSize box, ImageFit fit) {
    if (!imageUrl.isEmpty()) {
        const QUrl url(imageUrl);
        if (!ImageLoader::isFetchable(url) || loader.hasFailed(url)) {
            // Never fetched, or failed before: the fallback is all there is.
            return cachedAsset(loader, fallbackAsset(asset), box, fit);
        }
        if (auto image = loader.cachedFetch(url, box, fit)) {
            return NewsPicture{NewsPicture::Source::Network, std::move(*image)};
        }
        return std::nullopt;
    }
    return cachedAsset(loader, asset, box, fit);
}

FittedImage fitImage(const QSizeF &imageSize, const QRectF &box, ImageFit fit) {
    if (imageSize.isEmpty() || box.isEmpty()) {
        return {QRectF(QPointF(0, 0), imageSize), box};
    }
    if (fit == ImageFit::Cover) {
        // Scale so the picture covers the box, then take the centred part the box shows.
        const qreal scale = std::max(box.width() / imageSize.width(), box.height() / imageSize.height());
        const QSizeF shown(box.width() / scale, box.height() / scale);
        const QPointF corner((imageSize.width() - shown.width()) / 2, (imageSize.height() - shown.height()) / 2);
        return {QRectF(corner, shown), box};
    }
    const qreal scale = std::min(box.width() / imageSize.width(), box.height() / imageSize.height());
    const QSizeF drawn = imageSize * scale;
    const QPointF corner(box.x() + (box.width() - drawn.width()) / 2, box.y() + (box.height() - drawn.height()) / 2);
    return {QRectF(QPointF(0, 0), imageSize), QRectF(corner, drawn)};
}

void paintNewsPlaceholder(QPainter *painter, const QRectF &rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, QColor::fromRgba(brand::placeholderStart));
    gradient.setColorAt(1, QColor::fromRgba(brand::placeholderEnd));
    painter->fillRect(rect, gradient);
    const qreal side = std::clamp<qreal>(std::min(rect.width(), rect.height()) * 0.32, 16, 56);
    const QRectF iconBox(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    IconPainter::paint(painter, iconBox, u"newspaper", QColor(Qt::white));
}

void paintNewsPicture(QPainter *painter, const QRectF &rect, const NewsPicture &picture, ImageFit fit) {
    if (picture.image.isNull()) {
        paintNewsPlaceholder(painter, rect);
        return;
    }
    const FittedImage fitted = fitImage(picture.image.size(), rect, fit);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(fitted.target, picture.image, fitted.source);
    painter->restore();
}

} // namespace quorvane::ui
