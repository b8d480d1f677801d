/*
 * Lays out and paints one inbox card from a copy of the notification taken at construction. The
 * texts are child widgets in a layout, while paintEvent() draws the card, its border and the
 * unread dot beneath them, using the positions the layout worked out. Nothing here changes the
 * copy later, so a notification that becomes read needs a new tile.
 */
#include "ui/features/profile/notification_tile.h"

#include "ui/controls/line_label.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kRadius = 16;
constexpr int kPadding = 14;
constexpr int kDot = 8;
constexpr int kDotGap = 10;
constexpr qreal kUnreadBorderOpacity = 0.35;

} // namespace

NotificationTile::NotificationTile(UiContext *context, AppNotification notification, std::function<void()> onTap,
                                   QWidget *parent)
    : TapTarget(context, parent), _notification(std::move(notification)) {
    setObjectName(QStringLiteral("notification:%1").arg(_notification.id));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kDotGap);
    // The dot's room, on the start side, stays whether the dot is drawn or not.
    _dot = new QWidget(this);
    _dot->setFixedWidth(kDot);
    // Lets a press on the dot's room reach the tile, so that strip can be tapped like the rest of
    // the card.
    _dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(_dot);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(4);
    row->addLayout(texts, 1);
    _title = new LineLabel(context,
                           LineLabelStyle{.role = TextRole::TitleSmall, .size = 15,
                                          .weight = _notification.read ? 500 : 700, .tone = LineLabelStyle::Tone::Ink},
                           _notification.title, this);
    texts->addWidget(_title);
    // With an empty body no view is made and _body stays null, so callers of body() must expect
    // that. The same holds for _time when there is no creation time.
    if (!_notification.body.isEmpty()) {
        _body = new TextView(context, TextRole::BodyMedium, _notification.body, this);
        _body->setMaxLines(3);
        _body->setStartAlignedToView(true); // under its title, whatever the script
        texts->addWidget(_body);
    }
    if (_notification.createdAt) {
        // A left-to-right mark first: digits alone take the screen's direction, which would put the time
        // before the date in a right-to-left screen.
        _time = new TextView(context, TextRole::BodySmall, QChar(0x200E) + timeText(*_notification.createdAt), this);
        _time->setStartAlignedToView(true);
        _time->setColor(context->theme().colors().muted);
        texts->addWidget(_time);
    }
    setOnTap(std::move(onTap));
    // The wrapped body makes the height depend on the width, and the policy states this alongside
    // hasHeightForWidth().
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString NotificationTile::timeText(const QDateTime &createdAt) {
    // The conversion can move the day as well: 23:30:00 in UTC is shown as 01:30:00 of the next
    // day at UTC+2.
    return createdAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Relies on the layout installed in the constructor.
int NotificationTile::heightForWidth(int width) const { return layout()->heightForWidth(width); }

// Uses the same radius as the painted card, so the tap shape follows its rounded corners.
QPainterPath NotificationTile::tapShape() const {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    return shape;
}

void NotificationTile::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    QColor border = colors.line;
    if (!_notification.read) {
        border = colors.accent;
        border.setAlphaF(kUnreadBorderOpacity);
    }
    // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the border whole.
    // At a width of 300 the path runs from 0.5 to 299.5 and the stroke fills 0 to 1 and 299 to
    // 300.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(card, kRadius, kRadius);
    if (!_notification.read) {
        // center() works in whole pixels, so half a pixel is added. A title at y 14 with height 21
        // has its centre at 24, giving 24.5, and the dot spans 20.5 to 28.5.
        const qreal centreY = _title->geometry().center().y() + 0.5;
        // Taken from the placed widget and not from kPadding, so the dot moves to the right when
        // the layout is mirrored.
        const qreal start = _dot->geometry().x();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawEllipse(QRectF(start, centreY - kDot / 2.0, kDot, kDot));
    }
    QColor ink = colors.ink;
    ink.setAlphaF(0.08);
    // Painted last to lie over the card and the dot; the child texts are drawn after this and stay
    // on top.
    paintInk(&painter, ink);
}

} // namespace quorvane::ui
