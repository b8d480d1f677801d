#pragma once

#include <QRgb>

// The fixed colours of the brand's marks, the story badges and the ranking numbers. Like the rest of
// the brand colours they are the same in light and dark.
namespace quorvane::brand {

// Text laid over pictures sits on a shade of this deep ink, whatever the theme.
inline constexpr QRgb pictureInk = 0xFF08192F;
// The word mark's flame, from its top-left to its bottom-right corner.
inline constexpr QRgb flameStart = 0xFFFF8A3D;
inline constexpr QRgb flameEnd = 0xFFFF4D2E;
// The accent's lighter tone: accent-coloured text on dark grounds (search matches in the dark theme),
// and the middle of the word mark's underline, which shades from the accent through it to nothing.
inline constexpr QRgb accentLight = 0xFF65A8FF;
inline constexpr QRgb underlineMiddle = accentLight;
// The reader avatar's gradient starts here (top left) and ends at the accent (bottom right).
inline constexpr QRgb avatarStart = 0xFF7AA8FF;
// The round header buttons: 86 % white on light pages, this deep blue on dark ones.
inline constexpr QRgb softButtonLight = 0xDBFFFFFF;
inline constexpr QRgb softButtonDark = 0xFF17243A;
// The "breaking" badge.
inline constexpr QRgb breaking = 0xFFFF5A1F;
// The first three places of a ranking; the rest take the muted text colour.
inline constexpr QRgb rankFirst = 0xFFFF5A1F;
inline constexpr QRgb rankSecond = 0xFFFF9633;
inline constexpr QRgb rankThird = 0xFFF4B740;
// Notices that something fell back (a service that could not be reached): orange text and icons on a
// light tint of the same orange.
inline constexpr QRgb notice = 0xFFFF9800;
// Dark pills over pictures (the offline badge): black at 55 %.
inline constexpr QRgb pictureBadge = 0x8C000000;

} // namespace quorvane::brand
