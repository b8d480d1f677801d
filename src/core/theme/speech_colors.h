#pragma once

#include <QRgb>

// The fixed colours of read aloud, the same in light and dark: a working speech service (green), and
// the full player's waveform bars not yet played, dark slate in the dark theme and a pale blue-grey in
// the light one. Warnings use brand::notice (story_colors.h).
namespace quorvane::brand {

inline constexpr QRgb speechReady = 0xFF1FA971;
inline constexpr QRgb waveformRestDark = 0xFF34445C;
inline constexpr QRgb waveformRestLight = 0xFFD3DCE8;

} // namespace quorvane::brand
