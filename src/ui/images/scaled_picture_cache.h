#pragma once

#include "ui/images/byte_bounded_cache.h"

#include <QPixmap>

#include <algorithm>

namespace quorvane::ui {

template <>
struct CostInBytes<QPixmap> {
    static qsizetype of(const QPixmap &pixmap) {
        return qsizetype(pixmap.width()) * pixmap.height() * std::max(1, pixmap.depth()) / 8;
    }
};

// Pictures as painted cards draw them: scaled to the box they fill, in device pixels, and clipped to its
// corners. The program keeps one (screens share it through ScreenServices), so the pictures of all its
// cards together stay within the capacity, and those of cards long off screen are the first to go.
using ScaledPictureCache = ByteBoundedCache<QPixmap>;

// Two screenfuls of card pictures on a 4K screen, five or six on a full-HD one.
inline constexpr qsizetype kScaledPictureCacheBytes = 32 * 1024 * 1024;

} // namespace quorvane::ui
