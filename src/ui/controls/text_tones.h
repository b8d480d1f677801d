#pragma once

#include "core/theme/story_colors.h"
#include "ui/ui_context.h"

#include <QColor>

namespace quorvane::ui {

// The accent for text and small symbols: the accent itself on light grounds, its lighter tone on dark
// ones, where the accent is too dark to read.
inline QColor accentText(const UiContext &ui) {
    return ui.theme().isDark() ? QColor::fromRgba(brand::accentLight) : ui.theme().colors().accent;
}

} // namespace quorvane::ui
