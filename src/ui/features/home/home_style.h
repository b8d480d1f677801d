#pragma once

#include "core/theme/text_styles.h"
#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QColor>
#include <QFont>

#include <optional>

namespace quorvane::ui::home {

// The home screen's own type and spacing on top of the theme's roles.

// The font of `role` with a size and weight of its own, in the interface language at the text scale.
inline QFont homeFont(const UiContext &ui, TextRole role, std::optional<qreal> size = {}, std::optional<int> weight = {}) {
    return fontOf(ui, styleOf(ui, role, size, weight));
}

inline QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

// Side margins of the sections.
inline constexpr int kMobileMargin = 16;
inline constexpr int kWideMargin = 26;

// The layouts switch at this window width; grids and cards have their own steps.
inline constexpr int kWideBreakpoint = 760;

} // namespace quorvane::ui::home
