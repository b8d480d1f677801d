#pragma once

#include "platform/http_transport.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvane::ui {

class ImageCache;

// Loads pictures for the screens: packaged ones from the program's resources and remote ones over the
// given HTTP transport, decoded one per event-loop turn and kept in a memory cache bounded in bytes
// (least recently used out first). Loads of the same picture running at once share one request. An
// address that failed (no answer, an error status, no picture, too large) is remembered and not asked
// for again until the cache is cleared.
//
// A cheap handle: copies share the transport, the cache and the work in progress, so widgets keep a
// copy and tasks stay valid whatever happens to the copy they came from.
class ImageLoader {
public:
    struct Options {
        qsizetype cacheBytes = 64 * 1024 * 1024;
        std::chrono::milliseconds timeout{15000};       // the whole request
        QString assetRoot = QStringLiteral(":/images/"); // where packaged pictures live
        qsizetype maxDownloadBytes = 32 * 1024 * 1024;   // larger answers are cut off while they stream in
        qint64 maxPixels = 24'000'000;                    // larger pictures are refused (96 MB decoded)
        // Remote pictures are decoded no wider than this (height in proportion): twice the widest
        // column a story picture fills, so a 24-megapixel picture takes 7 MB in the cache, not 96 MB.
        int maxDecodeWidth = 1600;
    };

    explicit ImageLoader(std::unique_ptr<platform::HttpTransport> transport);
    ImageLoader(std::unique_ptr<platform::HttpTransport> transport, Options options);

    // Whether `url` may be fetched: an absolute http or https address with a host.
    static bool isFetchable(const QUrl &url);

    // A remote picture, no wider than Options::maxDecodeWidth. Null when the address is not fetchable or
    // failed before, the request fails or times out, the answer is not a 2xx, or its bytes are no
    // picture (or too large a one).
    QCoro::Task<QImage> fetch(QUrl url) const;
    // A packaged picture decoded no wider than `maxWidth` (height in proportion; smaller pictures keep
    // their size). Null for an empty, unsafe or unknown name, or a file that is no picture.
    QCoro::Task<QImage> asset(QString fileName, int maxWidth) const;

    // Whether a fetch of `url` failed before (and is therefore not tried again).
    bool hasFailed(const QUrl &url) const;

    // The same pictures when they are already in the cache, without waiting.
    std::optional<QImage> cachedFetch(const QUrl &url) const;
    std::optional<QImage> cachedAsset(const QString &fileName, int maxWidth) const;

    const ImageCache &cache() const;
    void clearCache() const;

private:
    struct State;
    static QCoro::Task<QImage> fetchWith(std::shared_ptr<State> state, QUrl url);
    static QCoro::Task<QImage> assetWith(std::shared_ptr<State> state, QString fileName, int maxWidth);

    std::shared_ptr<State> _state;
};

} // namespace quorvane::ui
