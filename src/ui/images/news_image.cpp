#include "ui/images/news_image.h"

#include "ui/images/sized_picture.h"
#include "ui/ui_context.h"

#include <QPainter>

namespace quorvane::ui {

NewsImage::NewsImage(UiContext *context, ImageLoader loader, QWidget *parent)
    : QWidget(parent), _context(context), _picture(new SizedPicture(std::move(loader), this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _context->follow(this);
    connect(_picture, &SizedPicture::changed, this, [this] {
        _scaled = QPixmap();
        update();
        emit pictureChanged();
    });
    setSource(QString(), QString());
}

void NewsImage::setSource(const QString &asset, const QString &imageUrl) {
    // Loads at once at the size last painted at; a widget not painted yet (hidden, or out of its scroll
    // view's sight) loads when it first is, at the size the layout has given it by then.
    _picture->setSource(asset, imageUrl, QSize());
    if (!_picture->picture()) {
        // A new source: the loading fill until its picture is there.
        _scaled = QPixmap();
        update();
    }
}

void NewsImage::setFit(ImageFit fit) {
    if (fit != _picture->fit()) {
        _picture->setFit(fit);
        _scaled = QPixmap();
        update();
    }
}

void NewsImage::setSemanticLabel(const QString &label) { setAccessibleName(label); }

void NewsImage::setCornerRadii(const CornerRadii &radii) {
    _radii = radii;
    update();
}

bool NewsImage::isLoading() const { return _picture->isLoading(); }

std::optional<NewsPicture::Source> NewsImage::shownSource() const {
    const std::optional<NewsPicture> &shown = _picture->picture();
    return shown ? std::optional(shown->source) : std::nullopt;
}

void NewsImage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture is for the size painted at.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = drawnPixels(*this, ratio);
    _picture->setPixels(pixels);
    const QRectF box(rect());
    if (!_radii.isZero()) {
        painter.setClipPath(_radii.path(box));
    }
    const std::optional<NewsPicture> &shown = _picture->picture();
    if (!shown) {
        painter.fillRect(box, _context->theme().colors().surfaceContainerHighest);
        return;
    }
    if (shown->image.isNull()) {
        paintNewsPlaceholder(&painter, box);
        return;
    }
    // Scaling a picture on every paint is slow; scale once per size.
    if (_scaled.isNull() || _scaledFor != pixels) {
        _scaledFor = pixels;
        _scaled = QPixmap(pixels);
        _scaled.fill(Qt::transparent);
        QPainter scaler(&_scaled);
        paintNewsPicture(&scaler, QRectF(QPointF(0, 0), QSizeF(pixels)), *shown, _picture->fit());
        _scaled.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(QPointF(0, 0), _scaled);
}

} // namespace quorvane::ui
