#include "ui/images/image_loader.h"

#include "core/async/completion.h"
#include "ui/images/decode_queue.h"
#include "ui/images/image_cache.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace quorvane::ui {

struct ImageLoader::State {
    State(std::unique_ptr<platform::HttpTransport> t, Options o)
        : transport(std::move(t)), options(std::move(o)), cache(options.cacheBytes) {}

    std::shared_ptr<platform::HttpTransport> transport;
    Options options;
    ImageCache cache;
    DecodeQueue decoder;
    QHash<QString, Completion<QImage>> inFlight;
    QSet<QString> failed;
};

namespace {

// Failed addresses remembered at most; past it the oldest knowledge is simply dropped.
constexpr qsizetype kMaxFailedAddresses = 1024;

QString networkKey(const QUrl &url) { return QStringLiteral("url:") + url.toString(QUrl::FullyEncoded); }

QString assetKey(const QString &fileName, int maxWidth) {
    return QStringLiteral("asset:%1@%2").arg(fileName).arg(maxWidth);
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

QCoro::Task<QImage> ImageLoader::fetch(QUrl url) const { return fetchWith(_state, std::move(url)); }

QCoro::Task<QImage> ImageLoader::asset(QString fileName, int maxWidth) const {
    return assetWith(_state, std::move(fileName), maxWidth);
}

std::optional<QImage> ImageLoader::cachedFetch(const QUrl &url) const {
    if (!isFetchable(url)) {
        return std::nullopt;
    }
    return _state->cache.find(networkKey(url));
}

std::optional<QImage> ImageLoader::cachedAsset(const QString &fileName, int maxWidth) const {
    return _state->cache.find(assetKey(fileName, maxWidth));
}

bool ImageLoader::hasFailed(const QUrl &url) const { return _state->failed.contains(networkKey(url)); }

const ImageCache &ImageLoader::cache() const { return _state->cache; }

void ImageLoader::clearCache() const {
    _state->cache.clear();
    _state->failed.clear();
}

QCoro::Task<QImage> ImageLoader::fetchWith(std::shared_ptr<State> state, QUrl url) {
    if (!isFetchable(url) || !state->transport) {
        co_return QImage();
    }
    const QString key = networkKey(url);
    if (const std::optional<QImage> cached = state->cache.find(key)) {
        co_return *cached;
    }
    if (state->failed.contains(key)) {
        co_return QImage();
    }
    if (const auto running = state->inFlight.constFind(key); running != state->inFlight.cend()) {
        const Completion<QImage> shared = *running;
        co_return co_await shared;
    }
    Completion<QImage> done;
    state->inFlight.insert(key, done);

    QImage image;
    try {
        platform::HttpRequest request;
        request.url = url;
        request.headers = {{"Accept", "image/*"}};
        request.timeout = state->options.timeout;
        request.maxBodyBytes = state->options.maxDownloadBytes;
        const platform::HttpResponse response = co_await state->transport->send(std::move(request));
        if (response.isSuccessStatus() && !response.body.isEmpty()) {
            // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
            DecodeRequest decode{response.body, {}, QSize(), state->options.maxDecodeWidth, state->options.maxPixels};
            image = co_await state->decoder.decode(std::move(decode));
        }
    } catch (...) {
        // No answer (refused, unreachable, timed out): the caller shows its fallback.
    }

    state->inFlight.remove(key);
    if (!image.isNull()) {
        state->cache.insert(key, image);
    } else {
        if (state->failed.size() >= kMaxFailedAddresses) {
            state->failed.clear();
        }
        state->failed.insert(key);
    }
    done.resolve(image);
    co_return image;
}

QCoro::Task<QImage> ImageLoader::assetWith(std::shared_ptr<State> state, QString fileName, int maxWidth) {
    if (!isSafeAssetName(fileName)) {
        co_return QImage();
    }
    const QString key = assetKey(fileName, maxWidth);
    if (const std::optional<QImage> cached = state->cache.find(key)) {
        co_return *cached;
    }
    DecodeRequest decode{{}, state->options.assetRoot + fileName, QSize(), maxWidth, state->options.maxPixels};
    const QImage image = co_await state->decoder.decode(std::move(decode));
    if (!image.isNull()) {
        state->cache.insert(key, image);
    }
    co_return image;
}

} // namespace quorvane::ui
