#pragma once

#include "core/async/completion.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <QCoroTask>

namespace quorvane::ui {

// What to decode and how far.
struct DecodeRequest {
    QByteArray bytes;       // the encoded picture, or …
    QString path;           // … the file (or resource) to read it from when `bytes` is empty
    QSize box;              // decode just large enough to cover this box (see decodedSize); 0 × 0 for all of it
    int maxWidth = 0;       // and no wider than this (height in proportion); 0 for no limit
    qint64 maxPixels = 0;   // refuse pictures with more pixels than this; 0 for no limit
    // Keep only the part of the picture shown when it covers a box rounding up to `box` (see coverCrop).
    bool cropToCover = false;
};

// Decodes a picture under the limits of `request`, turning it by its orientation tag. A JPEG is scaled
// inside its decoder, so it is never held at its full size; other formats are decoded whole, then
// scaled. A null image for bytes or files that are no picture, or a picture over the limit (read from
// its header, so nothing that large is ever allocated).
QImage decodeImage(const DecodeRequest &request);

// Decodes pictures on the UI thread, one per turn of the event loop, in the order asked. A screenful of
// pictures arriving together then never holds up input or a frame for longer than one decode; the
// program starts no thread of its own. Pictures are decoded straight at the size they are shown at,
// which keeps each decode short.
class DecodeQueue : public QObject {
    Q_OBJECT
public:
    explicit DecodeQueue(QObject *parent = nullptr);
    ~DecodeQueue() override;

    QCoro::Task<QImage> decode(DecodeRequest request);
    qsizetype pending() const { return _jobs.size(); }

private:
    struct Job {
        DecodeRequest request;
        Completion<QImage> done;
    };
    void runOne();

    QList<Job> _jobs;
    QTimer _turn;
};

} // namespace quorvane::ui
