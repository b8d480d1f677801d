#pragma once

#include <QFuture>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

namespace quorvane::ui {

// The splash's picture, the packaged "mountains.jpg", as the splash shows it: along the bottom of the
// window, as wide as the window and 55 % of its height high, cropped to cover that box and fading in from
// the box's top edge. It is prepared whole on a worker thread (decoded, cropped, scaled and masked), so
// the UI thread only draws the finished layer, and nothing larger than the layer outlives the work.
namespace splash_picture {

inline constexpr qreal kHeightShare = 0.55;

// The layer's size in device pixels for a window of `windowSize` logical pixels.
QSize layerSize(QSize windowSize, qreal devicePixelRatio);

// The part of a picture of `pictureSize` that covers `box`, centred.
QRectF coverSource(QSizeF pictureSize, QSizeF box);

// The layer of `size` made from the picture at `path`: the cover-cropped picture, transparent at its top
// edge and opaque from 75 % of its height down. JPEG pictures are scaled by 1/2, 1/4 or 1/8 inside the
// decoder when the layer needs no more, never by a pass over the decoded pixels. Null when the file is no
// picture or `size` is empty.
QImage layer(const QString &path, QSize size);

// The layer of `size` for the packaged picture, made on a worker thread.
QFuture<QImage> start(QSize size);

} // namespace splash_picture

} // namespace quorvane::ui
