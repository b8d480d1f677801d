#include "ui/images/decode_size.h"

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {

// Past this, lengths are not rounded further (no picture is decoded that large anyway).
constexpr int kLongestBucket = 16384;

// Rounds up, forgiving the last bits of a product that should have been whole.
int ceilLength(qreal value) { return std::max(1, int(std::ceil(value - 1e-6))); }

} // namespace

int bucketedLength(int pixels) {
    if (pixels <= 0) {
        return 0;
    }
    if (pixels >= kLongestBucket) {
        return kLongestBucket;
    }
    // Four steps an octave: 64, 80, 96, 112, 128, 160, …
    for (int octave = 64;; octave *= 2) {
        for (int quarter = 4; quarter < 8; ++quarter) {
            const int step = octave * quarter / 4;
            if (pixels <= step) {
                return step;
            }
        }
    }
}

QSize decodeBox(QSize pixels, int maxWidth) {
    int width = bucketedLength(pixels.width());
    if (maxWidth > 0 && width > maxWidth) {
        width = maxWidth;
    }
    return {width, bucketedLength(pixels.height())};
}

QSize decodedSize(QSize natural, QSize box, int maxWidth) {
    if (natural.isEmpty()) {
        return natural;
    }
    QSize size = natural;
    if (box.width() > 0 || box.height() > 0) {
        const qreal scale = std::max(qreal(std::max(0, box.width())) / natural.width(),
                                     qreal(std::max(0, box.height())) / natural.height());
        if (scale < 1) {
            size = QSize(ceilLength(natural.width() * scale), ceilLength(natural.height() * scale));
        }
    }
    if (maxWidth > 0 && size.width() > maxWidth) {
        size = QSize(maxWidth, std::max(1, int(std::lround(qreal(natural.height()) * maxWidth / natural.width()))));
    }
    return size;
}

} // namespace quorvane::ui
