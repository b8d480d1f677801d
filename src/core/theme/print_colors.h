#pragma once

#include <QRgb>

// The colours of printed and exported stories (PDF pages): always on white paper, whatever the theme.
namespace quorvane::print {

inline constexpr QRgb brandBlue = 0xFF1565C0;  // the word mark in the page header
inline constexpr QRgb secondary = 0xFF616161;  // header language, footer, meta line
inline constexpr QRgb closing = 0xFF757575;    // the closing line with the address and the story id
inline constexpr QRgb summaryBox = 0xFFF5F5F5; // the shaded box behind the summary
inline constexpr QRgb text = 0xFF000000;       // title, summary and paragraphs

} // namespace quorvane::print
