#include "svg_picture.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cmath>

namespace quorvane::tools {

namespace {

// A fixed 96 dpi, so the file does not depend on the machine that rendered it.
constexpr int kDotsPerMeter = 3780;

} // namespace

QImage renderSvg(const QString &source, QSize size, QString *error) {
    if (size.width() < 1 || size.height() < 1 || size.width() > 8192 || size.height() > 8192) {
        *error = QStringLiteral("the output size must be between 1 and 8192 pixels each way");
        return {};
    }
    QSvgRenderer renderer;
    if (!renderer.load(source) || !renderer.isValid()) {
        *error = QStringLiteral("%1: not a readable SVG").arg(source);
        return {};
    }
    const QRectF box = renderer.viewBoxF();
    if (box.width() <= 0 || box.height() <= 0) {
        *error = QStringLiteral("%1: the SVG has no view box").arg(source);
        return {};
    }
    const double sourceAspect = box.width() / box.height();
    const double targetAspect = double(size.width()) / size.height();
    if (std::abs(sourceAspect / targetAspect - 1.0) > 0.005) {
        *error = QStringLiteral("%1: view box aspect %2 does not match the output's %3")
                     .arg(source)
                     .arg(sourceAspect, 0, 'f', 3)
                     .arg(targetAspect, 0, 'f', 3);
        return {};
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return image;
}

QString savePicture(const QImage &image, const QString &target, int jpegQuality) {
    const QString suffix = QFileInfo(target).suffix().toLower();
    const bool jpeg = suffix == u"jpg" || suffix == u"jpeg";
    if (!jpeg && suffix != u"png") {
        return QStringLiteral("%1: the output must end in .png, .jpg or .jpeg").arg(target);
    }
    if (jpegQuality < 1 || jpegQuality > 100) {
        return QStringLiteral("the JPEG quality must be between 1 and 100");
    }

    QImage out = image;
    if (jpeg) {
        // JPEG has no transparency: what the drawing leaves open shows white rather than black.
        out = QImage(image.size(), QImage::Format_RGB32);
        out.setDotsPerMeterX(image.dotsPerMeterX());
        out.setDotsPerMeterY(image.dotsPerMeterY());
        out.fill(Qt::white);
        QPainter(&out).drawImage(0, 0, image);
    }

    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("%1: %2").arg(target, file.errorString());
    }
    QImageWriter writer(&file, jpeg ? "jpeg" : "png");
    if (jpeg) {
        writer.setQuality(jpegQuality);
        writer.setOptimizedWrite(true);
    }
    if (!writer.write(out)) {
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(target, writer.errorString());
    }
    if (!file.commit()) {
        return QStringLiteral("%1: %2").arg(target, file.errorString());
    }
    return {};
}

} // namespace quorvane::tools
