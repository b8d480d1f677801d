#include "host_core/window_scale.h"

namespace quorvane::host_core {

double scaleForDpi(unsigned dpi) {
    return dpi == 0 ? 1.0 : static_cast<double>(dpi) / static_cast<double>(baseDpi);
}

PixelRect scaledWindowRect(LogicalPoint origin, LogicalSize size, unsigned dpi) {
    const double scale = scaleForDpi(dpi);
    const auto scaled = [scale](int value) { return static_cast<int>(value * scale); };
    return {scaled(origin.x), scaled(origin.y), scaled(size.width), scaled(size.height)};
}

} // namespace quorvane::host_core
