#include "ui/widgets/ads/sidebar_ad.h"

#include "core/theme/story_colors.h"
#include "ui/images/news_image.h"
#include "ui/painting/corner_radii.h"
#include "ui/ui_context.h"
#include "ui/widgets/ads/ad_painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {
constexpr qreal kRadius = 20;
constexpr qreal kPadding = 16;
} // namespace

// Everything drawn over the picture: the shade, the badge and the texts.
class SidebarAd::Overlay : public QWidget {
public:
    Overlay(UiContext *context, SidebarAd *card)
        : QWidget(card), _card(card), _context(context), _headline(TextRole::TitleLarge, 20, 800),
          _body(TextRole::BodySmall, 12.5, 400), _action(TextRole::LabelLarge, 12.5, 800) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _context->follow(this);
        _headline.setMaxLines(2);
        _body.setMaxLines(2);
        _action.setMaxLines(1);
    }

    void setCreative(const AdCreative &creative) {
        const bool rtl = adReadsRightToLeft(creative);
        _headline.setText(creative.headline, rtl);
        _body.setText(creative.body, rtl);
        _action.setText(creative.callToAction, rtl);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipPath(CornerRadii::all(kRadius).path(rect()));
        const QColor ink = pictureInk();
        QLinearGradient shade(0, 0, 0, height());
        QColor clear = ink;
        clear.setAlphaF(0);
        QColor deep = ink;
        deep.setAlphaF(0.9f);
        // Darker sooner than a straight ramp, so the headline halfway down stays readable on a light picture.
        QColor middle = ink;
        middle.setAlphaF(0.6f);
        shade.setColorAt(0.2, clear);
        shade.setColorAt(0.5, middle);
        shade.setColorAt(1, deep);
        painter.fillRect(rect(), shade);

        QColor faintWhite(Qt::white);
        faintWhite.setAlphaF(0.7f);
        QColor badgeBox(Qt::black);
        badgeBox.setAlphaF(0.38f);
        paintAdBadge(&painter, *_context, rect(), layoutDirection(), faintWhite, badgeBox, 12);

        // From the bottom up: the action pill, the body, the headline.
        const qreal textWidth = width() - 2 * kPadding;
        const Qt::LayoutDirection direction = layoutDirection();
        _action.layOut(*_context, textWidth - 28, direction);
        const qreal pillHeight = _action.layout().height() + 14;
        const qreal pillWidth = std::min(textWidth, _action.layout().naturalWidth() + 28);
        const qreal bodyHeight = _body.layOut(*_context, textWidth, direction);
        const qreal headlineHeight = _headline.layOut(*_context, textWidth, direction);

        qreal y = height() - kPadding - pillHeight;
        QRectF pill(kPadding, y, pillWidth, pillHeight);
        if (isRightToLeft()) {
            pill.moveRight(width() - kPadding);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
        const qreal actionLeft = isRightToLeft() ? pill.right() - 14 - (textWidth - 28) : pill.left() + 14;
        _action.draw(&painter, {actionLeft, pill.top() + 7}, ink);

        y -= 12 + bodyHeight;
        _body.draw(&painter, {kPadding, y}, faintWhite);
        y -= 6 + headlineHeight;
        _headline.draw(&painter, {kPadding, y}, Qt::white);

        QColor wash(Qt::white);
        wash.setAlphaF(0.16f);
        _card->paintInk(&painter, wash);
    }

private:
    // The deep ink that text on pictures sits on, whatever the theme.
    static QColor pictureInk() { return QColor::fromRgba(brand::pictureInk); }

    SidebarAd *_card;
    UiContext *_context;
    AdParagraph _headline;
    AdParagraph _body;
    AdParagraph _action;
};

SidebarAd::SidebarAd(UiContext *context, ImageLoader images, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _picture(new NewsImage(context, std::move(images), this)),
      _overlay(new Overlay(context, this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
    _picture->setCornerRadii(CornerRadii::all(kRadius));
    _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SidebarAd::setCreative(const AdCreative &creative) {
    if (creative == _creative) {
        return;
    }
    _creative = creative;
    _picture->setSource(creative.imageAsset, QString());
    _picture->setSemanticLabel(creative.headline);
    _overlay->setCreative(creative);
    setAccessibleName(creative.headline);
}

void SidebarAd::resizeEvent(QResizeEvent *) {
    _picture->setGeometry(rect());
    _overlay->setGeometry(rect());
}

QPainterPath SidebarAd::tapShape() const { return CornerRadii::all(kRadius).path(QRectF(rect())); }

} // namespace quorvane::ui
