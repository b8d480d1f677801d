#pragma once

#include "ui/screen_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

// The top bar's notifications dialog: two fixed lines, "breaking" with the title of the first featured
// story of the interface language ("12m") and "editors' picks" with the title of the first trending
// story ("1h"), taken when the dialog opens, and a close button. A line whose story does not exist (no
// story in the language) is left out. It does not read the notification inbox.
QCoro::Task<> showNotifications(ScreenServices services, QPointer<QWidget> from);

// The dialog's content, for the overlay and for tests.
QWidget *buildNotificationsDialog(const ScreenServices &services);

// One line of the dialog: a tile with a lightning symbol, the label over the title (two lines at most)
// and the age at the end.
class NotificationLine : public QWidget {
    Q_OBJECT
public:
    NotificationLine(UiContext *context, const QString &label, const QString &title, const QString &age,
                     QWidget *parent = nullptr);

    QString label() const { return _label; }
    QString title() const { return _title; }

private:
    QString _label;
    QString _title;
};

} // namespace quorvane::ui
