#include "ui/images/decode_queue.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>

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
    if (request.maxWidth > 0 && size.width() > request.maxWidth) {
        const int height = std::max(1, int(std::lround(qreal(size.height()) * request.maxWidth / size.width())));
        reader.setScaledSize(QSize(request.maxWidth, height));
    }
    QImage image = reader.read();
    return image;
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
