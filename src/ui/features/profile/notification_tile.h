#pragma once

#include "core/services/notifications_api.h"
#include "ui/widgets/blocks/tap_target.h"

namespace quorvane::ui {

class LineLabel;
class TextView;
class UiContext;

// One notification of the inbox: a rounded card with its title (bold while unread), its body (at most
// three lines) and its local time. An unread card has a blue border and a blue dot before its text; a
// read one a faint border, the dot's room kept. A tap runs `onTap`.
class NotificationTile : public TapTarget {
    Q_OBJECT
public:
    NotificationTile(UiContext *context, AppNotification notification, std::function<void()> onTap,
                     QWidget *parent = nullptr);

    const AppNotification &notification() const { return _notification; }
    LineLabel *title() const { return _title; }
    TextView *body() const { return _body; }
    TextView *time() const { return _time; }

    // The time line: year-month-day hours:minutes:seconds in local time.
    static QString timeText(const QDateTime &createdAt);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    QPainterPath tapShape() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    AppNotification _notification;
    QWidget *_dot;
    LineLabel *_title;
    TextView *_body = nullptr;
    TextView *_time = nullptr;
};

} // namespace quorvane::ui
