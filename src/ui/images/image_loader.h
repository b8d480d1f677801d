#pragma once

#include "platform/http_transport.h"
#include "ui/images/byte_bounded_cache.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvane::ui {

// How a picture fills its box: Cover fills it, cropping the overflow; Contain shows all of it.
// Both keep the aspect ratio and centre the picture.
enum class ImageFit : quint8 { Cover, Contain };

// Loads pictures for the screens: packaged ones from the program's resources and remote ones over the
// given HTTP transport, decoded one per event-loop turn at the size they are shown at.
//
// Callers name the box a picture is drawn to cover, in device pixels (a widget's size times its device
// pixel ratio). The box is rounded up to a few lengths (see decodeBox), so nearby sizes share one
// decoded picture; the picture is decoded just large enough to cover that box, never larger than it
// is, and never wider than Options::maxDecodeWidth. A picture for a box it covers (ImageFit::Cover, the
// default) keeps only the centred part such boxes show (see coverCrop); one it is contained in is whole.
//
// Decoded pictures are kept in a memory cache bounded in bytes (least recently used out first), and the
// encoded bytes of recent remote pictures in a smaller one, so the same picture at another size is
// decoded again without asking the network. Loads of the same picture running at once share one
// request (and one decode when they are for the same size). An address or packaged picture that failed
// (no answer, an error status, no picture, too large) is remembered and not tried again until the cache
// is cleared.
//
// A cheap handle: copies share the transport, the caches and the work in progress, so widgets keep a
// copy and tasks stay valid whatever happens to the copy they came from.
class ImageLoader {
public:
    struct Options {
        // Decoded pictures: a screenful of them at display size, even on a 4K screen, takes about half
        // of this, so moving about one screen never decodes a picture twice.
        qsizetype cacheBytes = 32 * 1024 * 1024;
        // Encoded remote pictures: a screenful or two of them (100 to 300 KB each is usual).
        qsizetype encodedCacheBytes = 4 * 1024 * 1024;
        std::chrono::milliseconds timeout{15000};       // the whole request
        QString assetRoot = QStringLiteral(":/images/"); // where packaged pictures live
        qsizetype maxDownloadBytes = 32 * 1024 * 1024;   // larger answers are cut off while they stream in
        qint64 maxPixels = 24'000'000;                    // larger pictures are refused (96 MB decoded)
        // No picture is decoded wider than this (height in proportion), whatever box it is asked for.
        int maxDecodeWidth = 1600;
    };

    explicit ImageLoader(std::unique_ptr<platform::HttpTransport> transport);
    ImageLoader(std::unique_ptr<platform::HttpTransport> transport, Options options);

    // Whether `url` may be fetched: an absolute http or https address with a host.
    static bool isFetchable(const QUrl &url);

    // A remote picture decoded for `box` (device pixels; 0 × 0 for as large as the limit allows).
    // Null when the address is not fetchable or failed before, the request fails or times out, the
    // answer is not a 2xx, or its bytes are no picture (or too large a one).
    QCoro::Task<QImage> fetch(QUrl url, QSize box, ImageFit fit = ImageFit::Cover) const;
    // A packaged picture decoded for `box`. Null for an empty, unsafe or unknown name, or a file
    // that is no picture.
    QCoro::Task<QImage> asset(QString fileName, QSize box, ImageFit fit = ImageFit::Cover) const;

    // Whether a fetch of `url`, or a packaged picture, failed before (and is therefore not tried again).
    bool hasFailed(const QUrl &url) const;
    bool hasFailedAsset(const QString &fileName) const;

    // The same pictures when they are already in the cache, without waiting.
    std::optional<QImage> cachedFetch(const QUrl &url, QSize box, ImageFit fit = ImageFit::Cover) const;
    std::optional<QImage> cachedAsset(const QString &fileName, QSize box, ImageFit fit = ImageFit::Cover) const;

    // The box a picture for `box` is decoded for under this loader's limit.
    QSize decodeBoxFor(QSize box) const;

    const ImageCache &cache() const;
    const EncodedCache &encodedCache() const;
    void clearCache() const;

private:
    struct State;
    static QCoro::Task<QImage> fetchWith(std::shared_ptr<State> state, QUrl url, QSize box, ImageFit fit);
    static QCoro::Task<QByteArray> bytesWith(std::shared_ptr<State> state, QUrl url);
    // The picture of `source` decoded for `box` and `fit`: kept, being decoded, or decoded now from the
    // bytes of `url` (remote pictures) or the file at `path` (packaged ones).
    static QCoro::Task<QImage> decodedWith(std::shared_ptr<State> state, QString source, QSize box, ImageFit fit,
                                           QUrl url, QString path);
    static QCoro::Task<QImage> assetWith(std::shared_ptr<State> state, QString fileName, QSize box, ImageFit fit);

    std::shared_ptr<State> _state;
};

} // namespace quorvane::ui
