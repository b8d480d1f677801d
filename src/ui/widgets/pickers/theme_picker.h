#pragma once

#include "core/theme/theme_mode.h"
#include "ui/screen_services.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

// The three theme choices, in this order: label key, icon and whether the preview is light.
struct ThemeChoice {
    ThemeMode mode;
    const char *labelKey;
    const char *icon;
    bool lightPreview;
};
const QList<ThemeChoice> &themeChoices();

// The theme sheet: light, dark and system as three cards with a miniature page each; a tap sets
// AppState's theme mode and closes the sheet. Opens on the overlay of `from`'s window; ends when the
// sheet has closed.
QCoro::Task<> showThemePicker(ScreenServices services, QPointer<QWidget> from);

// The sheet's content, for the overlay and for tests.
QWidget *buildThemeSheet(const ScreenServices &services);

} // namespace quorvane::ui
