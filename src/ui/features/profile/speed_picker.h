#pragma once

#include "ui/screen_services.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

// The reading speeds offered, slowest first.
const QList<double> &speedChoices();

// The speed sheet: the title and five chips (0.75x to 2.0x); the one within 0.01 of the reader's speed
// is filled with the accent. A chip sets the speech rate and closes the sheet. Opens on the overlay of
// `from`'s window; ends when the sheet has closed.
QCoro::Task<> showSpeedPicker(ScreenServices services, QPointer<QWidget> from);

// The sheet's content, for the overlay and for tests.
QWidget *buildSpeedSheet(const ScreenServices &services);

} // namespace quorvane::ui
