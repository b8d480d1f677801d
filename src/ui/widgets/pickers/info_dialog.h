#pragma once

#include "ui/screen_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

// A titled text dialog (feedback, privacy, about): the title, the body (line height 1.6, not
// scrollable) and one "close" button. Opens on the overlay of `from`'s window; ends when it has closed.
QCoro::Task<> showInfoDialog(ScreenServices services, QPointer<QWidget> from, QString title, QString body);

// The dialog's content, for the overlay and for tests.
QWidget *buildInfoDialog(const ScreenServices &services, const QString &title, const QString &body);

} // namespace quorvane::ui
