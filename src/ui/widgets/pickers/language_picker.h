#pragma once

#include "ui/screen_services.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

namespace quorvane::ui {

// The language sheet: the selectable interface languages (every one but Arabic) in a two-column grid of
// flag, native and English name, the current one filled with the accent and checked. A tap sets the
// interface language (tapping the current one changes nothing) and closes the sheet. The sheet grows up
// to 82 % of the window's height and scrolls beyond. Opens on the overlay of `from`'s window; ends when
// the sheet has closed.
QCoro::Task<> showLanguagePicker(ScreenServices services, QPointer<QWidget> from);

// The sheet's content, for the overlay and for tests.
QWidget *buildLanguageSheet(const ScreenServices &services);

inline constexpr qreal kLanguageSheetHeightFraction = 0.82;

} // namespace quorvane::ui
