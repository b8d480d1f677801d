#pragma once

#include <QRgb>

namespace quorvane {

// The fixed colours of the shell, its splash screen and its choosers, the same in light and dark (the
// accent, the muted grey and the rest come from the theme).
namespace shell_colors {
inline constexpr QRgb alert = 0xFFFF5A1F;        // offline, notifications switched on
inline constexpr QRgb demo = 0xFF00A98F;         // the demo badge's dot and text
inline constexpr QRgb brandGradientEnd = 0xFF7A5CFF; // the brand gradient runs from the accent to this violet
// The newsletter card: a light blue gradient with a thin blue border, in both themes.
inline constexpr QRgb newsletterStart = 0xFFEAF2FF;
inline constexpr QRgb newsletterEnd = 0xFFDCE8FF;
inline constexpr QRgb newsletterBorder = 0xFFC9DAFB;
inline constexpr QRgb newsletterInk = 0xFF08192F;  // also the text of light previews
inline constexpr QRgb newsletterMuted = 0xFF4F5F78;
// The splash screen's sky: from the top to the bottom.
inline constexpr QRgb splashTop = 0xFFD5E9FF;
inline constexpr QRgb splashBottom = 0xFFF4F9FF;
inline constexpr QRgb splashText = 0xFF65758C;
// Pills on light and dark pages (the language pill).
inline constexpr QRgb pillLight = 0xFFFFFFFF;
inline constexpr QRgb pillDark = 0xFF101B2E;
// Theme previews of the theme picker.
inline constexpr QRgb previewLightPage = 0xFFFFFFFF;
inline constexpr QRgb previewLightBar = 0xFFE3EBF7;
inline constexpr QRgb previewDarkPage = 0xFF0B1628;
inline constexpr QRgb previewDarkBar = 0xFF22324C;
inline constexpr QRgb previewDarkText = 0xFFEAF2FF;
// The light theme's wash behind the search header, fading into the page colour.
inline constexpr QRgb searchWashTop = 0xFFEAF3FF;
} // namespace shell_colors

} // namespace quorvane
