#include "ui/features/splash/splash_picture.h"

#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace quorvane::ui::splash_picture {

QSize layerSize(QSize windowSize, qreal devicePixelRatio) {
    return (QSizeF(windowSize.width(), windowSize.height() * kHeightShare) * devicePixelRatio).toSize();
}

QRectF coverSource(QSizeF pictureSize, QSizeF box) {
    if (pictureSize.isEmpty() || box.isEmpty()) {
        return QRectF(QPointF(0, 0), pictureSize);
    }
    const qreal scale = std::max(box.width() / pictureSize.width(), box.height() / pictureSize.height());
    const QSizeF shown(box.width() / scale, box.height() / scale);
    return QRectF(QPointF((pictureSize.width() - shown.width()) / 2, (pictureSize.height() - shown.height()) / 2), shown);
}

QImage layer(const QString &path, QSize size) {
    if (size.isEmpty()) {
        return {};
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize pictureSize = reader.size();
    if (!pictureSize.isValid() || pictureSize.isEmpty()) {
        return {};
    }
    // The share of the picture's resolution the layer needs; the decoder scales by 1/d exactly when d
    // divides both sides.
    const qreal needed = std::max(qreal(size.width()) / pictureSize.width(), qreal(size.height()) / pictureSize.height());
    for (const int divisor : {8, 4, 2}) {
        if (needed * divisor <= 1.0 && pictureSize.width() % divisor == 0 && pictureSize.height() % divisor == 0) {
            reader.setScaledSize(pictureSize / divisor);
            break;
        }
    }
    const QImage picture = reader.read();
    if (picture.isNull()) {
        return {};
    }

    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    painter.drawImage(area, picture, coverSource(picture.size(), area.size()));
    // Transparent at the top edge, opaque from 75 % of the height down.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient mask(area.topLeft(), area.bottomLeft());
    mask.setColorAt(0, QColor(0, 0, 0, 0));
    mask.setColorAt(0.75, QColor(0, 0, 0, 255));
    mask.setColorAt(1, QColor(0, 0, 0, 255));
    painter.fillRect(area, mask);
    painter.end();
    return result;
}

QFuture<QImage> start(QSize size) {
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, size] {
        promise->addResult(layer(QStringLiteral(":/images/mountains.jpg"), size));
        promise->finish();
    });
    return future;
}

} // namespace quorvane::ui::splash_picture
