#include "ui/widgets/cards/story_pictures.h"

#include "core/async/detach.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvane::ui {

namespace {

int g_loadsInFlight = 0;

constexpr int kSettledKiB = 96 * 1024;
constexpr int kScaledKiB = 48 * 1024;

QString sourceKey(const QString &asset, const QString &imageUrl) { return asset + QChar(u'\n') + imageUrl; }

int costOf(const QImage &image) { return std::max(1, int(image.sizeInBytes() / 1024)); }

QCoro::Task<NewsPicture> countedLoad(ImageLoader loader, QString asset, QString imageUrl) {
    ++g_loadsInFlight;
    struct Done {
        ~Done() { --g_loadsInFlight; }
    } done;
    co_return co_await loadNewsPicture(std::move(loader), std::move(asset), std::move(imageUrl));
}

} // namespace

StoryPictures::StoryPictures(ImageLoader loader, QObject *parent)
    : QObject(parent), _loader(std::move(loader)), _settled(kSettledKiB), _scaled(kScaledKiB) {}

int StoryPictures::loadsInFlight() { return g_loadsInFlight; }

std::optional<NewsPicture> StoryPictures::picture(const QString &asset, const QString &imageUrl) {
    const QString key = sourceKey(asset, imageUrl);
    if (const NewsPicture *settled = _settled.object(key)) {
        return *settled;
    }
    if (auto ready = cachedNewsPicture(_loader, asset, imageUrl)) {
        _settled.insert(key, new NewsPicture(*ready), costOf(ready->image));
        return ready;
    }
    if (!_pending.contains(key)) {
        _pending.insert(key);
        detachFor(
            this, countedLoad(_loader, asset, imageUrl),
            [this, key](NewsPicture loaded) {
                _pending.remove(key);
                const int cost = costOf(loaded.image);
                _settled.insert(key, new NewsPicture(std::move(loaded)), cost);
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
    const std::optional<NewsPicture> shown = picture(asset, imageUrl);
    if (!shown) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(radii.path(rect), loadingFill);
        painter->restore();
        return;
    }
    // Scaling a large picture on every paint is slow: scale and round it once per size.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize pixels(int(std::ceil(rect.width() * ratio)), int(std::ceil(rect.height() * ratio)));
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
