#pragma once

#include <string_view>

namespace quorvane::host_core {

struct LogicalPoint {
    int x = 0;
    int y = 0;
};

struct LogicalSize {
    int width = 0;
    int height = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect &) const = default;
};

// The main window before scaling: "Quorvane" at 10,10 with 1440×940 logical pixels.
inline constexpr std::string_view windowTitle = "Quorvane";
inline constexpr LogicalPoint initialWindowOrigin{10, 10};
inline constexpr LogicalSize initialWindowSize{1440, 940};

inline constexpr unsigned baseDpi = 96;

// The monitor's scale: dpi / 96. A DPI of 0 means the query failed and counts as 96, so a window is
// never created with no size.
double scaleForDpi(unsigned dpi);

// The outer rectangle in physical pixels on a monitor of that DPI: every coordinate times the scale,
// truncated toward zero (10 at 120 dpi is 12, not 13).
PixelRect scaledWindowRect(LogicalPoint origin, LogicalSize size, unsigned dpi);

} // namespace quorvane::host_core
