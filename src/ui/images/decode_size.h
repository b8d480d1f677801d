#pragma once

#include <QSize>

namespace quorvane::ui {

// Pictures are decoded for the box they are drawn in, measured in device pixels. Boxes are first rounded
// up to a few lengths (64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048, …: each half again or a
// third again as long as the one before), so boxes of nearly the same size share one decoded picture
// and a window resized by a few pixels decodes nothing again.

// `pixels` rounded up to the next of those lengths; 0 for nothing (0 or less).
int bucketedLength(int pixels);

// The box a picture for `pixels` is decoded for: both sides rounded up, the width no larger than
// `maxWidth` (when above 0). An empty side asks nothing of that side.
QSize decodeBox(QSize pixels, int maxWidth);

// The size a picture of `natural` size is decoded at to cover `box` (a box with both sides 0 asks for
// the whole picture): scaled down in proportion until one side meets the box, never scaled up, and no
// wider than `maxWidth` (when above 0).
QSize decodedSize(QSize natural, QSize box, int maxWidth);

} // namespace quorvane::ui
