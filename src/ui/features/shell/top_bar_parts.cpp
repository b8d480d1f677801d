#include "ui/features/shell/top_bar_parts.h"

#include "core/theme/shell_colors.h"
#include "ui/icons/icon_painter.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/reader_avatar.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/text/plain_tool_tip.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

// The bell's 6 px orange dot, ringed in the bar's colour so that it stands off the button.
class AlertDot : public QWidget {
public:
    AlertDot(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        WidgetPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(_context->theme().colors().pageBackground, 1));
        painter.setBrush(QColor::fromRgba(shell_colors::alert));
        const QRectF box(QPointF(0, 0), QSizeF(size()));
        painter.drawEllipse(box.center(), 3.5, 3.5);
    }

private:
    UiContext *_context;
};

} // namespace

SearchBox::SearchBox(UiContext *context, std::function<void()> onTap, QWidget *parent) : TapTarget(context, parent) {
    setObjectName(QStringLiteral("searchBox"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMaximumWidth(kMaxWidth);
    setFixedHeight(kHeight);
    setOnTap(std::move(onTap));
}

void SearchBox::setHint(const QString &hint) {
    if (hint != _hint) {
        _hint = hint;
        setAccessibleName(hint);
        update();
    }
}

void SearchBox::setShowKeyCap(bool show) {
    if (show != _keyCap) {
        _keyCap = show;
        update();
    }
}

QPainterPath SearchBox::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    return path;
}

void SearchBox::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    painter.fillPath(tapShape(), colors.inputFill);
    painter.setPen(QPen(colors.line, 1));
    painter.drawPath(tapShape());

    const qreal pad = 16;
    const qreal icon = 20;
    IconPainter::paint(&painter, visualRect(this, QRectF(pad, (height() - icon) / 2, icon, icon)), u"search", colors.muted);
    qreal textRight = width() - pad;
    if (_keyCap) {
        const QFont capFont = pixelFont(*context(), 10.5, 700);
        const QString cap = QStringLiteral("Ctrl K");
        const qreal capWidth = QFontMetricsF(capFont).horizontalAdvance(cap) + 14;
        const QRectF capBox(width() - pad + 4 - capWidth, (height() - 24) / 2.0, capWidth, 24);
        const QRectF shown = visualRect(this, capBox);
        painter.setPen(QPen(colors.line, 1));
        painter.setBrush(colors.chipBackground);
        painter.drawRoundedRect(shown, 7, 7);
        painter.setFont(capFont);
        painter.setPen(colors.muted);
        painter.drawText(shown, Qt::AlignCenter, cap);
        textRight = capBox.left() - 10;
    }
    const qreal textLeft = pad + icon + 10;
    const QFont font = pixelFont(*context(), 13.5, 400);
    painter.setFont(font);
    painter.setPen(colors.muted);
    const qreal textWidth = std::max<qreal>(0, textRight - textLeft);
    painter.drawText(visualRect(this, QRectF(textLeft, 0, textWidth, height())), startAlignment(this),
                     QFontMetricsF(font).elidedText(_hint, Qt::ElideRight, textWidth));
    paintInk(&painter, withOpacity(colors.accent, 0.08));
}

DemoBadge::DemoBadge(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    setObjectName(QStringLiteral("demoBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _context->follow(this);
}

void DemoBadge::setText(const QString &text) {
    if (text != _text) {
        _text = text;
        updateGeometry();
        update();
    }
}

QSize DemoBadge::sizeHint() const {
    const qreal text = QFontMetricsF(pixelFont(*_context, 11.5, 700)).horizontalAdvance(_text);
    return {int(std::ceil(12 + 7 + 7 + text + 13)), 30};
}

void DemoBadge::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green = QColor::fromRgba(shell_colors::demo);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(green, 0.25), 1));
    painter.setBrush(withOpacity(green, _context->theme().isDark() ? 0.16 : 0.09));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(green);
    painter.drawEllipse(visualRect(this, QRectF(12, (height() - 7) / 2.0, 7, 7)));
    const QFont font = pixelFont(*_context, 11.5, 700);
    painter.setFont(font);
    painter.setPen(green);
    painter.drawText(visualRect(this, QRectF(26, 0, width() - 26 - 12, height())), Qt::AlignCenter, _text);
}

NotificationBell::NotificationBell(UiContext *context, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _button(new SoftIconButton(context, QStringLiteral("notifications"), std::move(onTap), 40, {}, {}, this)) {
    setObjectName(QStringLiteral("notificationBell"));
    setFixedSize(40, 40);
    _button->setGeometry(0, 0, 40, 40);
    // The dot lies over the button and lets presses through to it.
    _dotView = new AlertDot(context, this);
    _dotView->setObjectName(QStringLiteral("notificationDot"));
    _dotView->hide();
}

void NotificationBell::setDotShown(bool shown) {
    _dot = shown;
    _dotView->setVisible(shown);
    update();
}

void NotificationBell::setTooltip(const QString &tooltip) {
    setPlainToolTip(_button, tooltip);
    _button->setAccessibleName(tooltip);
}

void NotificationBell::resizeEvent(QResizeEvent *) {
    _button->setGeometry(rect());
    // The 6 px dot on the top end corner.
    const QRect dot(width() - 13, 3, 9, 9);
    _dotView->setGeometry(visualRect(this, QRectF(dot)).toRect());
}

AvatarButton::AvatarButton(UiContext *context, qreal size, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent), _size(size) {
    setObjectName(QStringLiteral("avatarButton"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

QSize AvatarButton::sizeHint() const {
    const int side = int(std::ceil(_size));
    return {side, side};
}

QPainterPath AvatarButton::tapShape() const {
    QPainterPath path;
    path.addEllipse(QRectF(rect()));
    return path;
}

void AvatarButton::paintEvent(QPaintEvent *) {
    WidgetPainter painter(this);
    ReaderAvatar::paint(&painter, QRectF(rect()));
    paintInk(&painter, withOpacity(Qt::white, 0.25));
}

} // namespace quorvane::ui
