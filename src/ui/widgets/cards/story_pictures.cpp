#include "ui/widgets/cards/story_pictures.h"

#include "core/async/detach.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvane::ui {

namespace {

int g_loadsInFlight = 0;

QString sourceKey(const QString &asset, const QString &imageUrl) { return asset + QChar(u'\n') + imageUrl; }

// In one pass: chained arg() calls would also replace the "%2" and "%3" of an address's escapes ("%2F").
QString sizedKey(const QString &source, QSize pixels) {
    return QStringLiteral("%1|%2x%3").arg(source, QString::number(pixels.width()), QString::number(pixels.height()));
}

QCoro::Task<NewsPicture> countedLoad(ImageLoader loader, QString asset, QString imageUrl, QSize pixels) {
    ++g_loadsInFlight;
    struct Done {
        ~Done() { --g_loadsInFlight; }
    } done;
    co_return co_await loadNewsPicture(std::move(loader), std::move(asset), std::move(imageUrl), pixels);
}

// `picture` covering a box of `pixels`, clipped to `radii` (in device pixels).
QPixmap scaledPicture(const NewsPicture &picture, QSize pixels, const CornerRadii &radii) {
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter scaler(&canvas);
    scaler.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), QSizeF(pixels));
    if (!radii.isZero()) {
        scaler.setClipPath(radii.path(box));
    }
    paintNewsPicture(&scaler, box, picture, ImageFit::Cover);
    scaler.end();
    return QPixmap::fromImage(std::move(canvas));
}

} // namespace

StoryPictures::StoryPictures(ImageLoader loader, std::shared_ptr<ScaledPictureCache> scaled, QObject *parent)
    : QObject(parent), _loader(std::move(loader)), _scaled(std::move(scaled)) {}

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
    const QString key = QStringLiteral("%1|%2,%3,%4,%5|%6")
                            .arg(sizedKey(sourceKey(asset, imageUrl), pixels), QString::number(radii.topLeft),
                                 QString::number(radii.topRight), QString::number(radii.bottomRight),
                                 QString::number(radii.bottomLeft), QString::number(ratio));
    std::optional<QPixmap> scaled = _scaled->find(key);
    if (!scaled) {
        const std::optional<NewsPicture> shown = picture(asset, imageUrl, pixels);
        if (!shown) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->fillPath(radii.path(rect), loadingFill);
            painter->restore();
            return;
        }
        const CornerRadii scaledRadii{radii.topLeft * ratio, radii.topRight * ratio, radii.bottomRight * ratio,
                                      radii.bottomLeft * ratio};
        scaled = scaledPicture(*shown, pixels, scaledRadii);
        scaled->setDevicePixelRatio(ratio);
        // One too large to keep is drawn all the same, and scaled again next time.
        _scaled->insert(key, *scaled);
    }
    painter->drawPixmap(rect.topLeft(), *scaled);
}

} // namespace quorvane::ui
