#pragma once

#include "ui/screen_services.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

// The reader's three text sizes, in this order, with the label key of each.
struct TextSizeChoice {
    double scale;
    const char *labelKey;
};
const QList<TextSizeChoice> &textSizeChoices();

// Whether `current` counts as `choice` (they differ by less than 0.01).
bool isTextSizeSelected(double current, double choice);

// The text size sheet: three tiles, "Aa" at each size over its name; a tap sets AppState's text scale
// and closes the sheet. Opens on the overlay of `from`'s window; ends when the sheet has closed.
QCoro::Task<> showTextSizePicker(ScreenServices services, QPointer<QWidget> from);

// The sheet's content, for the overlay and for tests.
QWidget *buildTextSizeSheet(const ScreenServices &services);

} // namespace quorvane::ui
