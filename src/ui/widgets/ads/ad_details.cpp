#include "ui/widgets/ads/ad_details.h"

#include "core/l10n/l10n.h"
#include "core/theme/app_fonts.h"
#include "ui/images/news_image.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/corner_radii.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr int kPadding = 22;
constexpr int kButtonHeight = 40;
constexpr int kButtonGap = 8;

QFont buttonFont(const UiContext &ui) {
    TextStyle style = ui.textStyle(TextRole::LabelLarge);
    style.weight = 700;
    return textFont(style, ui.language(), ui.textScale());
}

// The dialog's text button: the label in the accent, an ink wash when pressed.
class TextButton : public TapTarget {
public:
    TextButton(UiContext *context, QString label, std::function<void()> onTap, QWidget *parent)
        : TapTarget(context, parent), _label(std::move(label)) {
        setAccessibleName(_label);
        setOnTap(std::move(onTap));
    }

    QSize sizeHint() const override {
        const qreal text = QFontMetricsF(buttonFont(*context())).horizontalAdvance(_label);
        return {int(std::ceil(text)) + 2 * 16, kButtonHeight};
    }

protected:
    QPainterPath tapShape() const override {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        return path;
    }

    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = context()->theme().colors().accent;
        painter.setFont(buttonFont(*context()));
        painter.setPen(accent);
        const QString shown = QFontMetricsF(painter.font()).elidedText(_label, Qt::ElideRight, width() - 16);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shown);
        QColor ink = accent;
        ink.setAlphaF(0.16f);
        paintInk(&painter, ink);
    }

private:
    QString _label;
};

class PictureBadge : public QWidget {
public:
    PictureBadge(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        QColor box(Qt::black);
        box.setAlphaF(0.5f);
        paintAdBadge(&painter, *_context, rect(), layoutDirection(), Qt::white, box, 14);
    }

private:
    UiContext *_context;
};

} // namespace

AdDetails::AdDetails(UiContext *context, ImageLoader images, const AdCreative &creative, QWidget *parent)
    : QWidget(parent), _context(context), _picture(new NewsImage(context, std::move(images), this)),
      _badge(new PictureBadge(context, this)), _advertiser(TextRole::LabelMedium, 11.5, 800),
      _headline(TextRole::HeadlineSmall, 22, 800), _body(TextRole::BodyMedium, 14, 400, 1.6),
      _note(TextRole::BodySmall, 12, 400) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _context->follow(this);

    const L10n l10n(context->language());
    _picture->setSource(creative.imageAsset, QString());
    _picture->setSemanticLabel(creative.headline);
    const qreal radius = context->theme().dialog().radius;
    _picture->setCornerRadii(CornerRadii::top(radius));
    const bool rtl = adReadsRightToLeft(creative);
    _advertiser.setText(context->language().locale().toUpper(creative.advertiser), rtl);
    _advertiser.setMaxLines(1);
    _headline.setText(creative.headline, rtl);
    _headline.setMaxLines(3);
    _body.setText(creative.body, rtl);
    _body.setMaxLines(6);
    _note.setText(l10n.t(QStringLiteral("demoAdBody")), context->language().rtl());
    _note.setMaxLines(3);
    // Both buttons only close the dialog.
    _close = new TextButton(context, l10n.t(QStringLiteral("close")), [this] { OverlayHost::close(this, QVariant()); }, this);
    _action = new AccentButton(context, creative.callToAction, [this] { OverlayHost::close(this, QVariant()); }, this);
}

QStringList AdDetails::texts() const {
    return {_advertiser.text(), _headline.text(), _body.text(), _note.text()};
}

qreal AdDetails::layOutTexts(int width) const {
    const qreal column = width - 2 * kPadding;
    const Qt::LayoutDirection direction = layoutDirection();
    return _advertiser.layOut(*_context, column, direction) + 6 + _headline.layOut(*_context, column, direction) + 10 +
           _body.layOut(*_context, column, direction) + 10 + _note.layOut(*_context, column, direction);
}

int AdDetails::buttonRowHeight() const { return kButtonHeight; }

int AdDetails::heightForWidth(int width) const {
    return pictureHeight(width) + kPadding + int(std::ceil(layOutTexts(width))) + 18 + buttonRowHeight() + 16;
}

QSize AdDetails::sizeHint() const { return {kMaxWidth, heightForWidth(kMaxWidth)}; }

void AdDetails::resizeEvent(QResizeEvent *) {
    const QRect picture(0, 0, width(), pictureHeight(width()));
    _picture->setGeometry(picture);
    _badge->setGeometry(picture);

    // The buttons sit at the end of the last row: the call to action last, the close button before it.
    const int room = width() - 2 * 16;
    const int actionWidth = std::min(_action->sizeHint().width(), room - _close->sizeHint().width() - kButtonGap);
    const int closeWidth = _close->sizeHint().width();
    const int top = height() - 16 - kButtonHeight;
    QRect action(width() - 16 - actionWidth, top, actionWidth, kButtonHeight);
    QRect close(action.left() - kButtonGap - closeWidth, top, closeWidth, kButtonHeight);
    if (isRightToLeft()) {
        action.moveLeft(width() - action.right() - 1);
        close.moveLeft(width() - close.right() - 1);
    }
    _action->setGeometry(action);
    _close->setGeometry(close);
}

void AdDetails::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    layOutTexts(width());
    qreal y = pictureHeight(width()) + kPadding;
    _advertiser.draw(&painter, {qreal(kPadding), y}, colors.accent);
    y += _advertiser.layout().height() + 6;
    _headline.draw(&painter, {qreal(kPadding), y}, colors.ink);
    y += _headline.layout().height() + 10;
    _body.draw(&painter, {qreal(kPadding), y}, colors.muted);
    y += _body.layout().height() + 10;
    QColor lighter = colors.muted;
    lighter.setAlphaF(0.72f);
    _note.draw(&painter, {qreal(kPadding), y}, lighter);
}

QCoro::Task<> showAdDetails(QWidget *from, UiContext *context, ImageLoader images, AdCreative creative) {
    OverlayHost *host = OverlayHost::of(from);
    if (!host) {
        co_return;
    }
    co_await host->showDialog(new AdDetails(context, std::move(images), creative));
}

} // namespace quorvane::ui
