#include "ui/widgets/cards/story_pictures.h"

#include "core/async/detach.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvane::ui {

namespace {

int g_loadsInFlight = 0;

constexpr int kScaledKiB = 48 * 1024;

QString sourceKey(const QString &asset, const QString &imageUrl) { return asset + QChar(u'\n') + imageUrl; }

QString sizedKey(const QString &source, QSize pixels) {
    return QStringLiteral("%1|%2x%3").arg(source).arg(pixels.width()).arg(pixels.height());
}

QCoro::Task<NewsPicture> countedLoad(ImageLoader loader, QString asset, QString imageUrl, QSize pixels) {
    ++g_loadsInFlight;
    struct Done {
        ~Done() { --g_loadsInFlight; }
    } done;
    co_return co_await loadNewsPicture(std::move(loader), std::move(asset), std::move(imageUrl), pixels);
}

} // namespace

StoryPictures::StoryPictures(ImageLoader loader, QObject *parent)
    : QObject(parent), _loader(std::move(loader)), _scaled(kScaledKiB) {}

int StoryPictures::loadsInFlight() { return g_loadsInFlight; }

std::optional<NewsPicture> StoryPictures::picture(const QString &asset, const QString &imageUrl, QSize pixels) {
    const QString key = sizedKey(sourceKey(asset, imageUrl), pixels);
    if (_unkept && _unkept->first == key) {
        return _unkept->second;
    }
    if (auto ready = cachedNewsPicture(_loader, asset, imageUrl, pixels)) {
        return ready;
    }
    if (!_pending.contains(key)) {
        _pending.insert(key);
        detachFor(
            this, countedLoad(_loader, asset, imageUrl, pixels),
            [this, key, asset, imageUrl, pixels](NewsPicture loaded) {
                _pending.remove(key);
                if (!cachedNewsPicture(_loader, asset, imageUrl, pixels)) {
                    _unkept.emplace(key, std::move(loaded));
                }
                emit pictureReady();
            },
            QStringLiteral("Loading a story picture"));
    }
    return std::nullopt;
}

void StoryPictures::paint(QPainter *painter, const QRectF &rect, const QString &asset, const QString &imageUrl,
                          const CornerRadii &radii, const QColor &loadingFill) {
    if (rect.isEmpty()) {
        return;
    }
    // Scaling a picture on every paint is slow: scale and round it once per size.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize pixels(int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio)));
    const std::optional<NewsPicture> shown = picture(asset, imageUrl, pixels);
    if (!shown) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(radii.path(rect), loadingFill);
        painter->restore();
        return;
    }
    const QString key = QStringLiteral("%1|%2x%3|%4,%5,%6,%7|%8")
                            .arg(shown->image.isNull() ? QStringLiteral("placeholder") : QString::number(shown->image.cacheKey()))
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(radii.topLeft)
                            .arg(radii.topRight)
                            .arg(radii.bottomRight)
                            .arg(radii.bottomLeft)
                            .arg(ratio);
    QPixmap *scaled = _scaled.object(key);
    if (!scaled) {
        QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter scaler(&canvas);
        scaler.setRenderHint(QPainter::Antialiasing);
        const QRectF box(QPointF(0, 0), QSizeF(pixels));
        if (!radii.isZero()) {
            const CornerRadii scaledRadii{radii.topLeft * ratio, radii.topRight * ratio, radii.bottomRight * ratio,
                                          radii.bottomLeft * ratio};
            scaler.setClipPath(scaledRadii.path(box));
        }
        paintNewsPicture(&scaler, box, *shown, ImageFit::Cover);
        scaler.end();
        scaled = new QPixmap(QPixmap::fromImage(std::move(canvas)));
        scaled->setDevicePixelRatio(ratio);
        if (!_scaled.insert(key, scaled, std::max<int>(1, int(qint64(pixels.width()) * pixels.height() * 4 / 1024)))) {
            // Too large to keep (QCache has dropped it): draw the picture directly this once.
            painter->save();
            if (!radii.isZero()) {
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setClipPath(radii.path(rect), Qt::IntersectClip);
            }
            paintNewsPicture(painter, rect, *shown, ImageFit::Cover);
            painter->restore();
            return;
        }
    }
    painter->drawPixmap(rect.topLeft(), *scaled);
}

} // namespace quorvane::ui
