#include "ui/features/shell/newsletter_card.h"

#include "core/theme/app_colors.h"
#include "core/theme/shell_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/paragraph_layout.h"
#include "ui/ui_context.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPadding = 18;
constexpr qreal kRadius = 20;
constexpr qreal kIcon = 22;
constexpr qreal kBoxHeight = 36;

} // namespace

struct NewsletterCard::Layout {
    ParagraphLayout title;
    ParagraphLayout body;
    qreal titleTop = 0;
    qreal bodyTop = 0;
    qreal boxesTop = 0;
    qreal height = 0;
};

NewsletterCard::NewsletterCard(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("newsletterCard"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _context->follow(this);
}

void NewsletterCard::setTexts(const QString &title, const QString &body, const QString &emailHint, const QString &subscribe) {
    if (title == _title && body == _body && emailHint == _emailHint && subscribe == _subscribe) {
        return;
    }
    _title = title;
    _body = body;
    _emailHint = emailHint;
    _subscribe = subscribe;
    updateGeometry();
    update();
}

NewsletterCard::Layout NewsletterCard::layOut(int width) const {
    Layout layout;
    const qreal inner = std::max<qreal>(0, width - 2 * kPadding);
    const qreal scale = _context->textScale();
    layout.title.setText(_title);
    layout.title.setFont(pixelFont(*_context, 15, 800));
    layout.title.setLineHeight(15 * 1.3 * scale);
    layout.title.setDefaultDirection(layoutDirection());
    layout.title.layOut(inner);
    layout.body.setText(_body);
    layout.body.setFont(pixelFont(*_context, 10.5, 400));
    layout.body.setLineHeight(10.5 * 1.5 * scale);
    layout.body.setDefaultDirection(layoutDirection());
    layout.body.layOut(inner);
    layout.titleTop = kPadding + kIcon + 10;
    layout.bodyTop = layout.titleTop + layout.title.height() + 4;
    layout.boxesTop = layout.bodyTop + layout.body.height() + 12;
    layout.height = layout.boxesTop + kBoxHeight + kPadding;
    return layout;
}

int NewsletterCard::heightForWidth(int width) const { return int(std::ceil(layOut(width).height)); }

QSize NewsletterCard::sizeHint() const { return {280, heightForWidth(280)}; }

void NewsletterCard::paintEvent(QPaintEvent *) {
    using namespace shell_colors;
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(card.topLeft(), card.bottomRight());
    shade.setColorAt(0, QColor::fromRgba(newsletterStart));
    shade.setColorAt(1, QColor::fromRgba(newsletterEnd));
    painter.setPen(QPen(QColor::fromRgba(newsletterBorder), 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(card, kRadius, kRadius);

    const QColor accent = QColor::fromRgba(brand::accent);
    IconPainter::paint(&painter, visualRect(this, QRectF(kPadding, kPadding, kIcon, kIcon)), u"mail", accent);
    const Layout layout = layOut(width());
    const qreal inner = width() - 2 * kPadding;
    const auto place = [this, inner](const ParagraphLayout &text, qreal top) {
        // Paragraphs align to their own start; only the block is placed for the direction.
        return visualRect(this, QRectF(kPadding, top, inner, text.height())).topLeft();
    };
    layout.title.draw(&painter, place(layout.title, layout.titleTop), QColor::fromRgba(newsletterInk));
    layout.body.draw(&painter, place(layout.body, layout.bodyTop), QColor::fromRgba(newsletterMuted));

    // The two boxes: the e-mail hint and the subscribe label. Neither reacts to anything.
    const QFont buttonFont = pixelFont(*_context, 11.5, 700);
    const qreal buttonWidth = std::min<qreal>(inner * 0.42, QFontMetricsF(buttonFont).horizontalAdvance(_subscribe) + 28);
    const QRectF email(kPadding, layout.boxesTop, inner - buttonWidth - 8, kBoxHeight);
    const QRectF subscribe(email.right() + 8, layout.boxesTop, buttonWidth, kBoxHeight);
    painter.setPen(QPen(QColor::fromRgba(newsletterBorder), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(visualRect(this, email), 12, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawRoundedRect(visualRect(this, subscribe), 12, 12);

    const QFont hintFont = pixelFont(*_context, 11.5, 400);
    painter.setFont(hintFont);
    painter.setPen(QColor::fromRgba(newsletterMuted));
    const QRectF hintBox = email.adjusted(12, 0, -12, 0);
    painter.drawText(visualRect(this, hintBox),
                     startAlignment(this),
                     QFontMetricsF(hintFont).elidedText(_emailHint, Qt::ElideRight, hintBox.width()));
    painter.setFont(buttonFont);
    painter.setPen(Qt::white);
    painter.drawText(visualRect(this, subscribe), Qt::AlignCenter,
                     QFontMetricsF(buttonFont).elidedText(_subscribe, Qt::ElideRight, subscribe.width() - 12));
}

} // namespace quorvane::ui
