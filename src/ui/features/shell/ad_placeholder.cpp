#include "ui/features/shell/ad_placeholder.h"

#include "core/theme/story_colors.h"
#include "ui/images/news_image.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/paragraph_layout.h"
#include "ui/ui_context.h"

#include <QLinearGradient>
#include <QPainter>

namespace quorvane::ui {

namespace {

constexpr qreal kRadius = 20;

// The shade and the texts over the picture.
class AdOverlay : public QWidget {
public:
    AdOverlay(UiContext *context, const AdCreative *creative, QWidget *parent)
        : QWidget(parent), _context(context), _creative(creative) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath clip;
        clip.addRoundedRect(box, kRadius, kRadius);
        painter.setClipPath(clip);
        const QColor ink = QColor::fromRgba(brand::pictureInk);
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0.2, withOpacity(ink, 0));
        shade.setColorAt(1, withOpacity(ink, 0.9));
        painter.fillRect(box, shade);

        const qreal pad = 18;
        const qreal inner = box.width() - 2 * pad;
        const QFont ctaFont = pixelFont(*_context, 11.5, 800);
        const qreal ctaHeight = 32;
        const qreal ctaWidth = std::min(inner, QFontMetricsF(ctaFont).horizontalAdvance(_creative->callToAction) + 28);
        ParagraphLayout headline;
        headline.setText(_creative->headline);
        headline.setFont(pixelFont(*_context, 20, 800));
        headline.setMaxLines(2);
        headline.setDefaultDirection(layoutDirection());
        headline.layOut(inner);
        ParagraphLayout body;
        body.setText(_creative->body);
        body.setFont(pixelFont(*_context, 12, 400));
        body.setMaxLines(2);
        body.setDefaultDirection(layoutDirection());
        body.layOut(inner);
        const qreal ctaTop = box.height() - pad - ctaHeight;
        const qreal bodyTop = ctaTop - 12 - body.height();
        const qreal headlineTop = bodyTop - 6 - headline.height();
        headline.draw(&painter, visualRect(this, QRectF(pad, headlineTop, inner, 1)).topLeft(), Qt::white);
        body.draw(&painter, visualRect(this, QRectF(pad, bodyTop, inner, 1)).topLeft(), withOpacity(Qt::white, 0.7));
        const QRectF cta = visualRect(this, QRectF(pad, ctaTop, ctaWidth, ctaHeight));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(cta, ctaHeight / 2, ctaHeight / 2);
        painter.setFont(ctaFont);
        painter.setPen(ink);
        painter.drawText(cta, Qt::AlignCenter, QFontMetricsF(ctaFont).elidedText(_creative->callToAction, Qt::ElideRight, cta.width() - 16));
    }

private:
    UiContext *_context;
    const AdCreative *_creative;
};

} // namespace

AdPlaceholder::AdPlaceholder(const ScreenServices &services, AdCreative creative, std::function<void()> onTap, QWidget *parent)
    : TapTarget(services.ui, parent), _creative(std::move(creative)), _picture(new NewsImage(services.ui, services.images, this)),
      _overlay(new AdOverlay(services.ui, &_creative, this)) {
    setObjectName(QStringLiteral("railAd"));
    setFixedHeight(260);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(_creative.headline);
    _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    _picture->setCornerRadii(CornerRadii::all(kRadius));
    _picture->setSource(_creative.imageAsset, QString());
    setOnTap(std::move(onTap));
}

QPainterPath AdPlaceholder::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return path;
}

void AdPlaceholder::resizeEvent(QResizeEvent *) {
    _picture->setGeometry(rect());
    _overlay->setGeometry(rect());
    _overlay->raise();
}

void AdPlaceholder::paintEvent(QPaintEvent *) {}

} // namespace quorvane::ui
