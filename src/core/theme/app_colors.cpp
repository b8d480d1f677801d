#include "core/theme/app_colors.h"

namespace quorvane {

AppColors AppColors::forBrightness(Brightness brightness) {
    const bool light = brightness == Brightness::Light;
    const auto pick = [light](QRgb lightValue, QRgb darkValue) { return QColor::fromRgba(light ? lightValue : darkValue); };

    AppColors colors;
    colors.accent = QColor::fromRgba(brand::accent);
    colors.error = QColor::fromRgba(brand::error);
    colors.pageBackground = pick(0xFFF3F7FD, 0xFF070F1D);
    colors.surface = pick(0xFFFFFFFF, 0xFF101B2E);
    colors.ink = pick(0xFF08192F, 0xFFEAF2FF);
    colors.muted = pick(0xFF65758C, 0xFF93A4BD);
    colors.line = pick(0xFFE3EBF7, 0xFF20304A);
    colors.surfaceContainerHighest = pick(0xFFEDF3FC, 0xFF182740);
    colors.inputFill = pick(0xFFFFFFFF, 0xFF152238);
    colors.chipBackground = pick(0xFFF0F5FD, 0xFF182740);
    colors.switchThumbOn = QColor::fromRgba(0xFFFFFFFF);
    colors.switchTrackOff = pick(0xFFD8E2EF, 0xFF2A3950);
    // Black at 30 % (77 of 255) under the dark theme; a dark blue at about 8 % under the light one.
    colors.softShadow = pick(0x140B2A5B, 0x4D000000);
    // On-surface of Material 3's baseline scheme.
    colors.baselineText = pick(0xFF1D1B20, 0xFFE6E0E9);
    return colors;
}

QList<QPair<const char *, QColor>> AppColors::tokens() const {
    return {
#define QUORVANE_LIST_TOKEN(name) {#name, name},
        QUORVANE_APP_COLOR_TOKENS(QUORVANE_LIST_TOKEN)
#undef QUORVANE_LIST_TOKEN
    };
}

} // namespace quorvane
