#pragma once

#include <QRgb>

// The fixed colours of the account sheets (sign-in, second factor): the same in light and dark, like
// the rest of the brand colours.
namespace quorvane::brand::account {

// The sign-in header's gradient, from its top-left to its bottom-right corner.
inline constexpr QRgb headerStart = 0xFF07182F;
inline constexpr QRgb headerEnd = 0xFF103E8A;
// The selected sign-in / create-account tab.
inline constexpr QRgb tabSelected = 0xFF0B1B3A;
// The submit and confirm buttons.
inline constexpr QRgb action = 0xFF1A5CFF;
// The error box: dark red text and icon on a pale red ground.
inline constexpr QRgb errorInk = 0xFFB42318;
inline constexpr QRgb errorGround = 0xFFFEF3F2;
// The password-strength meter: empty bars, then the four levels from weak to strong.
inline constexpr QRgb strengthEmpty = 0xFFE3EAF4;
inline constexpr QRgb strengthWeak = 0xFFF04438;
inline constexpr QRgb strengthFair = 0xFFF79009;
inline constexpr QRgb strengthGood = 0xFF1A5CFF;
inline constexpr QRgb strengthStrong = 0xFF12B76A;
// The authenticator address under the second-factor secret.
inline constexpr QRgb otpauthText = 0xFF65758C;

} // namespace quorvane::brand::account
