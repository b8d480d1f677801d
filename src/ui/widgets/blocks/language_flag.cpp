#include "ui/widgets/blocks/language_flag.h"

#include "core/theme/app_fonts.h"
#include "ui/images/decode_queue.h"
#include "ui/images/decode_size.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr QStringView kModelPrefix = u"assets/flags/";

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

} // namespace

QString flagResource(AppLanguage language) {
    QString asset = language.flagAsset();
    if (asset.startsWith(kModelPrefix)) {
        asset.remove(0, kModelPrefix.size());
    }
    return QStringLiteral(":/flags/") + asset;
}

QPixmap LanguageFlag::picture(AppLanguage language, QSize pixels) {
    // Flags are drawn a few dozen pixels wide from a 240-pixel picture: each drawn size keeps its own small
    // copy, rounded up like every other picture, instead of the full picture per flag.
    const QString path = flagResource(language);
    const QSize box = decodeBox(pixels, 0);
    const QString key = path + u'@' + QString::number(box.width()) + u'x' + QString::number(box.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        const QImage image = decodeImage(DecodeRequest{{}, path, box, 0, 0});
        if (!image.isNull()) {
            pixmap = QPixmap::fromImage(image);
            QPixmapCache::insert(key, pixmap);
        }
    }
    return pixmap;
}

LanguageFlag::LanguageFlag(UiContext *context, AppLanguage language, qreal width, QWidget *parent)
    : QWidget(parent), _context(context), _language(language), _width(width) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(language.nativeName());
    _context->follow(this);
}

void LanguageFlag::setLanguage(AppLanguage language) {
    _language = language;
    setAccessibleName(language.nativeName());
    update();
}

QSize LanguageFlag::sizeHint() const {
    // A pixel more each way for the shadow.
    const QSizeF box = size(_width);
    return {int(std::ceil(box.width())) + 1, int(std::ceil(box.height())) + 2};
}

void LanguageFlag::paint(QPainter *painter, const QRectF &rect, const UiContext &ui, AppLanguage language) {
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (size(rect.width()) * ratio).toSize() + QSize(1, 1);
    paint(painter, rect, ui, picture(language, pixels), language.shortLabel());
}

void LanguageFlag::paint(QPainter *painter, const QRectF &rect, const UiContext &ui, const QPixmap &picture,
                         const QString &shortLabel) {
    const QSizeF boxSize = size(rect.width());
    const QRectF box(QPointF(rect.x(), rect.center().y() - boxSize.height() / 2), boxSize);
    const qreal radius = std::max<qreal>(2, box.width() * 0.12);
    const QColor accent = ui.theme().colors().accent;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The faint shadow: the box's outline a pixel lower, in the theme's soft shadow colour.
    painter->setPen(Qt::NoPen);
    painter->setBrush(ui.theme().colors().softShadow);
    painter->drawRoundedRect(box.translated(0, 1), radius, radius);

    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    if (!picture.isNull()) {
        painter->save();
        painter->setClipPath(outline);
        // Cover the box: crop the picture's overflow, centred.
        const QSizeF source = picture.size() / picture.devicePixelRatio();
        const qreal scale = std::max(box.width() / source.width(), box.height() / source.height());
        const QSizeF shown(box.width() / scale, box.height() / scale);
        const QRectF sourceRect(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2) *
                                    picture.devicePixelRatio(),
                                shown * picture.devicePixelRatio());
        painter->drawPixmap(box, picture, sourceRect);
        painter->restore();
    } else {
        painter->fillPath(outline, ui.theme().isDark() ? withAlpha(accent, 0.22) : withAlpha(accent, 0.1));
        TextStyle style = styleOf(ui, TextRole::LabelMedium, std::max<qreal>(6, box.height() * 0.5), 900);
        QFont font = textFont(style, AppLanguage::English, 1.0);
        painter->setFont(font);
        painter->setPen(accent);
        painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shortLabel);
    }
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(ui.theme().colors().line, 0.8));
    painter->drawRoundedRect(box.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);
    painter->restore();
}

void LanguageFlag::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QSizeF box = size(_width);
    const qreal x = layoutDirection() == Qt::RightToLeft ? width() - box.width() - 1 : 0;
    paint(&painter, QRectF(QPointF(x, 0), QSizeF(box.width(), box.height() + 1)), *_context, _language);
}

} // namespace quorvane::ui
