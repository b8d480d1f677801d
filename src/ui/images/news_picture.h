#pragma once

#include "ui/images/image_loader.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <QCoroTask>

#include <optional>

class QPainter;

namespace quorvane::ui {

// The packaged picture a failed network picture falls back to when the story names none.
inline constexpr QStringView kDefaultCover = u"default-cover.png";

// The picture of a story or advertisement, once its fallbacks are settled.
struct NewsPicture {
    enum class Source : quint8 { Network, Asset, Placeholder };
    Source source = Source::Placeholder;
    QImage image; // null for the placeholder
};

// Chooses and loads the picture for `asset` (a packaged file name, may be empty) and `imageUrl` (may be
// empty):
// - with an address: the network picture; if that fails, the packaged `asset`, or "default-cover.png"
//   when `asset` is empty; if that fails too, the placeholder;
// - without one: the packaged `asset`; the placeholder when it is empty or fails.
// Pictures are decoded for `box`, the size they are drawn at in device pixels, and `fit` (see ImageLoader).
QCoro::Task<NewsPicture> loadNewsPicture(ImageLoader loader, QString asset, QString imageUrl, QSize box,
                                         ImageFit fit = ImageFit::Cover);
// The same choice when every picture it needs is already in the cache, or known to have failed; none
// when it would have to wait.
std::optional<NewsPicture> cachedNewsPicture(const ImageLoader &loader, const QString &asset, const QString &imageUrl,
                                             QSize box, ImageFit fit = ImageFit::Cover);

// Draws `picture` into `rect` (the placeholder for a null image).
void paintNewsPicture(QPainter *painter, const QRectF &rect, const NewsPicture &picture, ImageFit fit);
// The placeholder: a blue gradient from the top-left to the bottom-right corner, a white newspaper
// symbol in the middle.
void paintNewsPlaceholder(QPainter *painter, const QRectF &rect);
// The part of an image of `imageSize` shown in `box` with `fit`, and where it goes.
struct FittedImage {
    QRectF source;
    QRectF target;
};
FittedImage fitImage(const QSizeF &imageSize, const QRectF &box, ImageFit fit);

} // namespace quorvane::ui
