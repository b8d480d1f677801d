#include "ui/images/decode_queue.h"

#include "ui/images/decode_size.h"

#include <QBuffer>
#include <QImageReader>

namespace quorvane::ui {

QImage decodeImage(const DecodeRequest &request) {
    QBuffer buffer;
    QImageReader reader;
    if (!request.bytes.isEmpty()) {
        buffer.setData(request.bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    } else if (!request.path.isEmpty()) {
        reader.setFileName(request.path);
    } else {
        return {};
    }
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return {};
    }
    if (request.maxPixels > 0 && qint64(size.width()) * size.height() > request.maxPixels) {
        return {};
    }
    // The box is upright; a picture stored on its side is scaled before it is turned.
    const bool onItsSide = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = onItsSide ? size.transposed() : size;
    const QSize decoded = decodedSize(upright, request.box, request.maxWidth);
    if (decoded != upright) {
        reader.setScaledSize(onItsSide ? decoded.transposed() : decoded);
    }
    if (request.cropToCover) {
        // Centred, so the same band of the picture as stored, on its side or not.
        const QRect crop = coverCrop(decoded, request.box);
        if (crop.size() != decoded) {
            const QSize stored = onItsSide ? decoded.transposed() : decoded;
            const QSize kept = onItsSide ? crop.size().transposed() : crop.size();
            reader.setScaledClipRect(QRect(QPoint((stored.width() - kept.width()) / 2, (stored.height() - kept.height()) / 2), kept));
        }
    }
    return reader.read();
}

DecodeQueue::DecodeQueue(QObject *parent) : QObject(parent) {
    _turn.setSingleShot(true);
    _turn.setInterval(0);
    connect(&_turn, &QTimer::timeout, this, &DecodeQueue::runOne);
}

DecodeQueue::~DecodeQueue() {
    // Waiters resume with nothing rather than never.
    for (Job &job : _jobs) {
        job.done.resolve(QImage());
    }
}

QCoro::Task<QImage> DecodeQueue::decode(DecodeRequest request) {
    Job job{std::move(request), {}};
    const Completion<QImage> done = job.done;
    _jobs.append(std::move(job));
    if (!_turn.isActive()) {
        _turn.start();
    }
    return done.task();
}

void DecodeQueue::runOne() {
    if (_jobs.isEmpty()) {
        return;
    }
    Job job = _jobs.takeFirst();
    if (!_jobs.isEmpty()) {
        _turn.start();
    }
    job.done.resolve(decodeImage(job.request));
}

} // namespace quorvane::ui
