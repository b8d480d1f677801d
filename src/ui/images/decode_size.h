#pragma once

#include <QRect>
#include <QSize>

namespace quorvane::ui {

// Pictures are decoded for the box they are drawn in, measured in device pixels. Boxes are first rounded
// up to a few lengths, four to an octave (64, 80, 96, 112, 128, 160, 192, 224, 256, 320, …, 1024, 1280,
// 1536, 1792, 2048, …), so boxes of nearly the same size share one decoded picture, a window resized by
// a few pixels decodes nothing again, and no side is decoded more than a quarter larger than needed.

// `pixels` rounded up to the next of those lengths; 0 for nothing (0 or less).
int bucketedLength(int pixels);

// The box a picture for `pixels` is decoded for: both sides rounded up, the width no larger than
// `maxWidth` (when above 0). An empty side asks nothing of that side.
QSize decodeBox(QSize pixels, int maxWidth);

// The size a picture of `natural` size is decoded at to cover `box` (a box with both sides 0 asks for
// the whole picture): scaled down in proportion until one side meets the box, never scaled up, and no
// wider than `maxWidth` (when above 0).
QSize decodedSize(QSize natural, QSize box, int maxWidth);

// The centred part of a picture decoded at `decoded` for `box` that is ever shown when the picture is drawn
// to cover, centred, a box of any size that rounds up to `box`: a portrait box over a landscape picture
// shows only its middle, whatever the exact width. The whole picture when every part may be shown (an
// empty side, a side that is no rounded length, boxes near the picture's own shape).
QRect coverCrop(QSize decoded, QSize box);

} // namespace quorvane::ui
