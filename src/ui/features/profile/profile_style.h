#pragma once

#include "core/theme/app_colors.h"

#include <QColor>

namespace quorvane::ui::profile {

// Page metrics: compact below 760 pixels of window width, wide from there (also where the shortcuts show).
inline constexpr int wideFrom = 760;
inline constexpr int maxColumnWidth = 860;
inline constexpr int bottomMargin = 110;

// The account card's blue gradient, from the accent to a lighter blue.
inline constexpr QRgb accountStart = brand::accent;
inline constexpr QRgb accountEnd = 0xFF4C8CFF;

// The accents of the settings rows' icons.
inline constexpr QRgb rowBlue = brand::accent;
inline constexpr QRgb rowViolet = 0xFF6B5BFF;
inline constexpr QRgb rowTeal = 0xFF12A594;
inline constexpr QRgb rowOrange = 0xFFE0862A;
inline constexpr QRgb rowRed = 0xFFE0507A;
inline constexpr QRgb rowGreen = 0xFF0E9F6E;
inline constexpr QRgb rowSlate = 0xFF5B6B84;
inline constexpr QRgb rowFlame = 0xFFFF5A1F;
// The decorative "VIP" badge.
inline constexpr QRgb vipGold = 0xFFE0A21A;

// The start offset of the dividers between the rows of a settings card: past the icon box.
inline constexpr int dividerIndent = 58;

} // namespace quorvane::ui::profile
