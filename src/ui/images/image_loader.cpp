#include "ui/images/image_loader.h"

#include "core/async/completion.h"
#include "ui/images/decode_queue.h"
#include "ui/images/decode_size.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvane::ui {

struct ImageLoader::State {
    State(std::unique_ptr<platform::HttpTransport> t, Options o)
        : transport(std::move(t)), options(std::move(o)), cache(options.cacheBytes),
          encoded(options.encodedCacheBytes) {}

    std::shared_ptr<platform::HttpTransport> transport;
    Options options;
    ImageCache cache;      // by source and decode box
    EncodedCache encoded;  // by source (remote pictures only)
    DecodeQueue decoder;
    QHash<QString, Completion<QByteArray>> requests; // by source
    QHash<QString, Completion<QImage>> decodes;      // by source and decode box
    QSet<QString> failed;                            // sources
};

namespace {

// Failed sources remembered at most; past it the oldest knowledge is simply dropped.
constexpr qsizetype kMaxFailedSources = 1024;

QString networkKey(const QUrl &url) { return QStringLiteral("url:") + url.toString(QUrl::FullyEncoded); }

QString assetKey(const QString &fileName) { return QStringLiteral("asset:") + fileName; }

// In one pass: chained arg() calls would also replace the "%2" and "%3" of an address's escapes ("%2F").
QString sizedKey(const QString &source, QSize bucket, ImageFit fit) {
    return QStringLiteral("%1@%2x%3%4")
        .arg(source, QString::number(bucket.width()), QString::number(bucket.height()),
             fit == ImageFit::Cover ? QStringLiteral(" cover") : QString());
}

// Names of packaged pictures stay inside the picture folder.
bool isSafeAssetName(const QString &fileName) {
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
        fileName.contains(QLatin1Char(':'))) {
        return false;
    }
    const QStringList parts = fileName.split(QLatin1Char('/'));
    return std::none_of(parts.cbegin(), parts.cend(),
                        [](const QString &part) { return part.isEmpty() || part == QLatin1String(".."); });
}

void markFailed(QSet<QString> &failed, const QString &source) {
    if (failed.size() >= kMaxFailedSources) {
        failed.clear();
    }
    failed.insert(source);
}

} // namespace

ImageLoader::ImageLoader(std::unique_ptr<platform::HttpTransport> transport)
    : ImageLoader(std::move(transport), Options{}) {}

ImageLoader::ImageLoader(std::unique_ptr<platform::HttpTransport> transport, Options options)
    : _state(std::make_shared<State>(std::move(transport), std::move(options))) {}

bool ImageLoader::isFetchable(const QUrl &url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.isRelative() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QCoro::Task<QImage> ImageLoader::fetch(QUrl url, QSize box, ImageFit fit) const {
    return fetchWith(_state, std::move(url), box, fit);
}

QCoro::Task<QImage> ImageLoader::asset(QString fileName, QSize box, ImageFit fit) const {
    return assetWith(_state, std::move(fileName), box, fit);
}

QSize ImageLoader::decodeBoxFor(QSize box) const { return decodeBox(box, _state->options.maxDecodeWidth); }

std::optional<QImage> ImageLoader::cachedFetch(const QUrl &url, QSize box, ImageFit fit) const {
    if (!isFetchable(url)) {
        return std::nullopt;
    }
    return _state->cache.find(sizedKey(networkKey(url), decodeBoxFor(box), fit));
}

std::optional<QImage> ImageLoader::cachedAsset(const QString &fileName, QSize box, ImageFit fit) const {
    return _state->cache.find(sizedKey(assetKey(fileName), decodeBoxFor(box), fit));
}

bool ImageLoader::hasFailed(const QUrl &url) const { return _state->failed.contains(networkKey(url)); }

bool ImageLoader::hasFailedAsset(const QString &fileName) const {
    return !isSafeAssetName(fileName) || _state->failed.contains(assetKey(fileName));
}

const ImageCache &ImageLoader::cache() const { return _state->cache; }

const EncodedCache &ImageLoader::encodedCache() const { return _state->encoded; }

void ImageLoader::clearCache() const {
    _state->cache.clear();
    _state->encoded.clear();
    _state->failed.clear();
}

QCoro::Task<QImage> ImageLoader::fetchWith(std::shared_ptr<State> state, QUrl url, QSize box, ImageFit fit) {
    if (!isFetchable(url) || !state->transport) {
        co_return QImage();
    }
    const QString source = networkKey(url);
    co_return co_await decodedWith(std::move(state), source, box, fit, std::move(url), QString());
}

QCoro::Task<QImage> ImageLoader::decodedWith(std::shared_ptr<State> state, QString source, QSize box, ImageFit fit,
                                             QUrl url, QString path) {
    const QSize bucket = decodeBox(box, state->options.maxDecodeWidth);
    const QString key = sizedKey(source, bucket, fit);
    if (const std::optional<QImage> cached = state->cache.find(key)) {
        co_return *cached;
    }
    if (state->failed.contains(source)) {
        co_return QImage();
    }
    if (const auto running = state->decodes.constFind(key); running != state->decodes.cend()) {
        const Completion<QImage> shared = *running;
        co_return co_await shared;
    }
    Completion<QImage> done;
    state->decodes.insert(key, done);

    QImage image;
    QByteArray bytes;
    if (!url.isEmpty()) {
        bytes = co_await bytesWith(state, url);
    }
    if (!bytes.isEmpty() || !path.isEmpty()) {
        // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
        DecodeRequest decode{bytes, path, bucket, state->options.maxDecodeWidth, state->options.maxPixels,
                             fit == ImageFit::Cover};
        image = co_await state->decoder.decode(std::move(decode));
    }

    state->decodes.remove(key);
    if (image.isNull()) {
        // No answer, no picture, or too large a one: no size will do better.
        state->encoded.remove(source);
        markFailed(state->failed, source);
    } else {
        state->cache.insert(key, image);
    }
    done.resolve(image);
    co_return image;
}

QCoro::Task<QByteArray> ImageLoader::bytesWith(std::shared_ptr<State> state, QUrl url) {
    const QString source = networkKey(url);
    if (const std::optional<QByteArray> kept = state->encoded.find(source)) {
        co_return *kept;
    }
    if (const auto running = state->requests.constFind(source); running != state->requests.cend()) {
        const Completion<QByteArray> shared = *running;
        co_return co_await shared;
    }
    Completion<QByteArray> done;
    state->requests.insert(source, done);

    QByteArray body;
    try {
        platform::HttpRequest request;
        request.url = url;
        request.headers = {{"Accept", "image/*"}};
        request.timeout = state->options.timeout;
        request.maxBodyBytes = state->options.maxDownloadBytes;
        const platform::HttpResponse response = co_await state->transport->send(std::move(request));
        if (response.isSuccessStatus()) {
            body = response.body;
        }
    } catch (...) {
        // No answer (refused, unreachable, timed out): the caller shows its fallback.
    }

    state->requests.remove(source);
    if (body.isEmpty()) {
        markFailed(state->failed, source);
    } else {
        state->encoded.insert(source, body);
    }
    done.resolve(body);
    co_return body;
}

QCoro::Task<QImage> ImageLoader::assetWith(std::shared_ptr<State> state, QString fileName, QSize box, ImageFit fit) {
    if (!isSafeAssetName(fileName)) {
        co_return QImage();
    }
    const QString source = assetKey(fileName);
    QString path = state->options.assetRoot + fileName;
    co_return co_await decodedWith(std::move(state), source, box, fit, QUrl(), std::move(path));
}

} // namespace quorvane::ui
