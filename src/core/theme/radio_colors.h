#pragma once

#include <QRgb>

namespace quorvane {

// The online radio card: a deep blue to bright blue gradient with white ink, in both themes.
namespace radio_colors {
inline constexpr QRgb gradientStart = 0xFF0B2B8F; // deep blue, on the left
inline constexpr QRgb gradientEnd = 0xFF2F7CFF;   // bright blue, on the right
inline constexpr QRgb ink = 0xFFFFFFFF;           // titles, symbols, the start button's face
inline constexpr QRgb startInk = 0xFF0B2B8F;      // the start button's label
} // namespace radio_colors

} // namespace quorvane
