#include "core/theme/color_scheme.h"

#include "core/theme/tonal_palette.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

namespace {

// Oklab chroma of each palette; the seed itself (a saturated blue) sits near 0.23.
constexpr qreal kPrimaryChroma = 0.12;
constexpr qreal kSecondaryChroma = 0.04;
constexpr qreal kTertiaryChroma = 0.07;
constexpr qreal kTertiaryHueTurn = 60;
constexpr qreal kNeutralChroma = 0.008;
constexpr qreal kNeutralVariantChroma = 0.02;

// The text colour for a fixed fill: the palette's white end on a darker fill, its near-black end on a
// lighter one.
QColor onColorFor(const QColor &fill, const TonalPalette &palette) {
    return toneHueChroma(fill).tone < 60 ? palette.tone(100) : palette.tone(10);
}

qreal relativeLuminance(const QColor &color) {
    const auto channel = [](qreal c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

ColorScheme ColorScheme::fromSeed(const QColor &seed, const QColor &error, Brightness brightness) {
    const ToneHueChroma seedThc = toneHueChroma(seed);
    const TonalPalette primary(seedThc.hue, kPrimaryChroma);
    const TonalPalette secondary(seedThc.hue, kSecondaryChroma);
    const TonalPalette tertiary(seedThc.hue + kTertiaryHueTurn, kTertiaryChroma);
    const TonalPalette neutral(seedThc.hue, kNeutralChroma);
    const TonalPalette neutralVariant(seedThc.hue, kNeutralVariantChroma);
    const TonalPalette errorPalette = TonalPalette::of(error);

    const bool light = brightness == Brightness::Light;
    // The tone of a role: its light-mode tone, or its dark-mode tone.
    const auto t = [light](int lightTone, int darkTone) { return light ? lightTone : darkTone; };

    ColorScheme s;
    s.brightness = brightness;

    s.primary = seed.toRgb();
    s.onPrimary = onColorFor(s.primary, primary);
    s.primaryContainer = primary.tone(t(90, 30));
    s.onPrimaryContainer = primary.tone(t(10, 90));
    s.inversePrimary = primary.tone(t(80, 40));

    s.secondary = secondary.tone(t(40, 80));
    s.onSecondary = secondary.tone(t(100, 20));
    s.secondaryContainer = secondary.tone(t(90, 30));
    s.onSecondaryContainer = secondary.tone(t(10, 90));

    s.tertiary = tertiary.tone(t(40, 80));
    s.onTertiary = tertiary.tone(t(100, 20));
    s.tertiaryContainer = tertiary.tone(t(90, 30));
    s.onTertiaryContainer = tertiary.tone(t(10, 90));

    s.error = error.toRgb();
    s.onError = onColorFor(s.error, errorPalette);
    s.errorContainer = errorPalette.tone(t(90, 30));
    s.onErrorContainer = errorPalette.tone(t(10, 90));

    s.surface = neutral.tone(t(98, 6));
    s.onSurface = neutral.tone(t(10, 90));
    s.onSurfaceVariant = neutralVariant.tone(t(30, 80));
    s.surfaceDim = neutral.tone(t(87, 6));
    s.surfaceBright = neutral.tone(t(98, 24));
    s.surfaceContainerLowest = neutral.tone(t(100, 4));
    s.surfaceContainerLow = neutral.tone(t(96, 10));
    s.surfaceContainer = neutral.tone(t(94, 12));
    s.surfaceContainerHigh = neutral.tone(t(92, 17));
    s.surfaceContainerHighest = neutral.tone(t(90, 22));
    s.inverseSurface = neutral.tone(t(20, 90));
    s.onInverseSurface = neutral.tone(t(95, 20));
    s.surfaceTint = s.primary;

    s.outline = neutralVariant.tone(t(50, 60));
    s.outlineVariant = neutralVariant.tone(t(80, 30));
    s.shadow = neutral.tone(0);
    s.scrim = neutral.tone(0);
    return s;
}

QList<QPair<const char *, QColor>> ColorScheme::roles() const {
    return {
#define QUORVANE_LIST_ROLE(name) {#name, name},
        QUORVANE_COLOR_SCHEME_ROLES(QUORVANE_LIST_ROLE)
#undef QUORVANE_LIST_ROLE
    };
}

qreal contrastRatio(const QColor &a, const QColor &b) {
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace quorvane
