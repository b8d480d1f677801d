#include "ui/widgets/cards/sprite_cache.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

SpriteCache::SpriteCache(int capacityKiB) : _sprites(capacityKiB) {}

void SpriteCache::draw(QPainter *painter, const QPointF &topLeft, const QString &key, const QSizeF &size,
                       const std::function<void(QPainter *)> &draw) const {
    if (size.isEmpty()) {
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QString fullKey = key + QStringLiteral("|%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap *sprite = _sprites.object(fullKey);
    if (!sprite) {
        const QSize pixels(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
        QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::transparent);
        {
            QPainter spritePainter(&canvas);
            spritePainter.setRenderHint(QPainter::Antialiasing);
            draw(&spritePainter);
        }
        auto *made = new QPixmap(QPixmap::fromImage(std::move(canvas)));
        made->setDevicePixelRatio(ratio);
        const int cost = std::max(1, int(qint64(pixels.width()) * pixels.height() * 4 / 1024));
        const QPixmap copy = *made;
        if (!_sprites.insert(fullKey, made, cost)) {
            // Larger than the whole cache: draw it this once.
            painter->drawPixmap(QPointF(std::round(topLeft.x() * ratio) / ratio, std::round(topLeft.y() * ratio) / ratio), copy);
            return;
        }
        sprite = _sprites.object(fullKey);
    }
    painter->drawPixmap(QPointF(std::round(topLeft.x() * ratio) / ratio, std::round(topLeft.y() * ratio) / ratio), *sprite);
}

} // namespace quorvane::ui
