#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace quorvane::tools {

// Renders the SVG file to an image of `size` pixels, transparent where the drawing leaves it open. On
// failure returns a null image and sets `error`; a view box whose aspect ratio differs from `size` by
// more than half a percent is a failure, so pictures are never stretched.
QImage renderSvg(const QString &source, QSize size, QString *error);

// Writes the image atomically as PNG or JPEG, chosen by the target's suffix (.png, .jpg, .jpeg); JPEG
// shows white where the image is transparent. Returns an empty text on success, else what went wrong.
QString savePicture(const QImage &image, const QString &target, int jpegQuality);

} // namespace quorvane::tools
