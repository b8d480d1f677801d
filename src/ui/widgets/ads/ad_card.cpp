#include "ui/widgets/ads/ad_card.h"

#include "ui/icons/icon_painter.h"
#include "ui/images/news_image.h"
#include "ui/painting/corner_radii.h"
#include "ui/ui_context.h"

#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kRadius = 20;
constexpr int kPadding = 14;
constexpr int kArrowSize = 32;
constexpr int kArrowGap = 12;
constexpr int kLineGap = 3;

} // namespace

// Drawn above the picture: its badge, and the card's ink over the whole card.
class AdCard::Overlay : public QWidget {
public:
    explicit Overlay(AdCard *card) : QWidget(card), _card(card) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        QColor box(Qt::black);
        box.setAlphaF(0.5f);
        paintAdBadge(&painter, *_card->_context, _card->pictureRect(), layoutDirection(), Qt::white, box);
        QColor ink = _card->_context->theme().colors().ink;
        ink.setAlphaF(0.12f);
        _card->paintInk(&painter, ink);
    }

private:
    AdCard *_card;
};

AdCard::AdCard(UiContext *context, ImageLoader images, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _context(context), _picture(new NewsImage(context, std::move(images), this)),
      _overlay(new Overlay(this)), _advertiser(TextRole::LabelMedium, 11, 800),
      _headline(TextRole::TitleMedium, 15.5, 800), _body(TextRole::BodySmall, 12.5, 400) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setOnTap(std::move(onTap));
    _picture->setCornerRadii(CornerRadii::top(kRadius));
    _picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    _headline.setMaxLines(2);
    _body.setMaxLines(1);
    _advertiser.setMaxLines(1);
}

void AdCard::setCreative(const AdCreative &creative) {
    if (creative == _creative) {
        return;
    }
    _creative = creative;
    _picture->setSource(creative.imageAsset, QString());
    _picture->setSemanticLabel(creative.headline);
    const bool rtl = adReadsRightToLeft(creative);
    _advertiser.setText(_context->language().locale().toUpper(creative.advertiser), rtl);
    _headline.setText(creative.headline, rtl);
    _body.setText(creative.body, rtl);
    setAccessibleName(creative.headline);
    updateGeometry();
    update();
}

void AdCard::setCompact(bool compact) {
    if (compact != _compact) {
        _compact = compact;
        // The wide banner sets its texts a size up.
        _headline.setSize(compact ? 15.5 : 19);
        _body.setSize(compact ? 12.5 : 14);
        updateGeometry();
        resizeEvent(nullptr);
    }
}

int AdCard::pictureHeight(int width) const { return int(std::lround(width * (_compact ? 9.0 / 16.0 : 7.0 / 16.0))); }

QRect AdCard::pictureRect() const { return {0, 0, width(), pictureHeight(width())}; }

qreal AdCard::layOutTexts(int width) const {
    const qreal column = width - 2 * kPadding - kArrowSize - kArrowGap;
    const Qt::LayoutDirection direction = layoutDirection();
    qreal height = _advertiser.layOut(*_context, column, direction) + kLineGap;
    height += _headline.layOut(*_context, column, direction) + kLineGap;
    height += _body.layOut(*_context, column, direction);
    return std::max<qreal>(height, kArrowSize);
}

const ParagraphLayout &AdCard::headlineLayout() const {
    layOutTexts(width());
    return _headline.layout();
}

const ParagraphLayout &AdCard::bodyLayout() const {
    layOutTexts(width());
    return _body.layout();
}

int AdCard::heightForWidth(int width) const {
    return pictureHeight(width) + kPadding + int(std::ceil(layOutTexts(width))) + kPadding + 2;
}

QSize AdCard::sizeHint() const { return {360, heightForWidth(360)}; }

QSize AdCard::minimumSizeHint() const { return {120, heightForWidth(120)}; }

void AdCard::resizeEvent(QResizeEvent *) {
    _picture->setGeometry(pictureRect());
    _overlay->setGeometry(rect());
}

void AdCard::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void AdCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppTheme &theme = _context->theme();
    const AppColors &colors = theme.colors();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors.line, 1));
    painter.setBrush(theme.card().color);
    painter.drawRoundedRect(box, kRadius, kRadius);

    layOutTexts(width());
    const qreal column = width() - 2 * kPadding - kArrowSize - kArrowGap;
    const bool rtl = isRightToLeft();
    const qreal textLeft = rtl ? width() - kPadding - column : kPadding;
    qreal y = pictureHeight(width()) + kPadding;
    _advertiser.draw(&painter, {textLeft, y}, colors.muted);
    y += _advertiser.layout().height() + kLineGap;
    _headline.draw(&painter, {textLeft, y}, colors.ink);
    y += _headline.layout().height() + kLineGap;
    _body.draw(&painter, {textLeft, y}, colors.muted);

    const qreal textHeight = y + _body.layout().height() - (pictureHeight(width()) + kPadding);
    const qreal arrowTop = pictureHeight(width()) + kPadding + (std::max<qreal>(textHeight, kArrowSize) - kArrowSize) / 2;
    const QRectF arrow(rtl ? kPadding : width() - kPadding - kArrowSize, arrowTop, kArrowSize, kArrowSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawEllipse(arrow);
    IconPainter::paint(&painter, arrow.adjusted(8, 8, -8, -8), u"arrow_forward", Qt::white, rtl);
}

// The ink goes over the picture too, so the badge and picture are drawn by children below this layer.
QPainterPath AdCard::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return path;
}

} // namespace quorvane::ui
