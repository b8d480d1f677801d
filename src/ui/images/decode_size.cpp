#include "ui/images/decode_size.h"

#include <algorithm>
#include <cmath>

namespace quorvane::ui {

namespace {

// Past this, lengths are not rounded further (no picture is decoded that large anyway).
constexpr int kLongestBucket = 16384;

// Rounds up, forgiving the last bits of a product that should have been whole.
int ceilLength(qreal value) { return std::max(1, int(std::ceil(value - 1e-6))); }

// The shortest length that rounds up to `length`, or 0 when `length` is no rounded length.
int shortestRoundingTo(int length) {
    if (length <= 0 || bucketedLength(length) != length) {
        return 0;
    }
    int previous = 0;
    for (int step = bucketedLength(1); step < length; step = bucketedLength(step + 1)) {
        previous = step;
    }
    return previous + 1;
}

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

QRect coverCrop(QSize decoded, QSize box) {
    const QRect whole(QPoint(0, 0), decoded);
    const int shortestWidth = shortestRoundingTo(box.width());
    const int shortestHeight = shortestRoundingTo(box.height());
    if (decoded.isEmpty() || shortestWidth == 0 || shortestHeight == 0) {
        return whole;
    }
    // A box narrower than the picture shows its full height and a middle band of its width; the widest
    // such box (the longest width over the shortest height) shows the widest band. Likewise the other way.
    const qreal picture = qreal(decoded.width()) / decoded.height();
    const qreal widestBox = qreal(box.width()) / shortestHeight;
    const qreal tallestBox = qreal(shortestWidth) / box.height();
    // A pixel to spare for rounding, and as many pixels cut on each side so the band's centre stays the
    // picture's centre.
    const auto band = [](int whole, qreal shown) {
        const int length = std::min(whole, ceilLength(shown) + 1);
        return (whole - length) % 2 == 0 ? length : length + 1;
    };
    const int width = band(decoded.width(), decoded.width() * widestBox / picture);
    const int height = band(decoded.height(), decoded.height() * picture / tallestBox);
    return QRect((decoded.width() - width) / 2, (decoded.height() - height) / 2, width, height);
}

} // namespace quorvane::ui
