#pragma once

#include "core/theme/theme_mode.h"

#include <QColor>
#include <QList>
#include <QPair>

namespace quorvane {

// The Material 3 colour roles. `AppColors` holds the colours the product fixes; the scheme holds every
// role, generated from the seed where the product leaves a role open.
#define QUORVANE_COLOR_SCHEME_ROLES(X)                                                                       \
    X(primary) X(onPrimary) X(primaryContainer) X(onPrimaryContainer) X(inversePrimary)                      \
    X(secondary) X(onSecondary) X(secondaryContainer) X(onSecondaryContainer)                                \
    X(tertiary) X(onTertiary) X(tertiaryContainer) X(onTertiaryContainer)                                    \
    X(error) X(onError) X(errorContainer) X(onErrorContainer)                                                \
    X(surface) X(onSurface) X(onSurfaceVariant) X(surfaceDim) X(surfaceBright)                               \
    X(surfaceContainerLowest) X(surfaceContainerLow) X(surfaceContainer) X(surfaceContainerHigh)             \
    X(surfaceContainerHighest) X(inverseSurface) X(onInverseSurface) X(surfaceTint)                          \
    X(outline) X(outlineVariant) X(shadow) X(scrim)

struct ColorScheme {
    Brightness brightness = Brightness::Light;
#define QUORVANE_DECLARE_ROLE(name) QColor name;
    QUORVANE_COLOR_SCHEME_ROLES(QUORVANE_DECLARE_ROLE)
#undef QUORVANE_DECLARE_ROLE

    // Every role from tonal palettes around `seed`, at Material's standard tones for the brightness.
    //
    // Palettes (Oklab hue and chroma, see TonalPalette): primary on the seed's hue at chroma 0.12,
    // secondary the same hue at 0.04, tertiary the hue turned by 60 degrees at 0.07, neutral and neutral
    // variant the seed's hue at 0.008 and 0.02, error from `error`'s own hue and chroma.
    // `primary` is the seed itself and `error` the given error colour, in both brightnesses; their
    // on-colours are white or near-black, whichever reads on them.
    static ColorScheme fromSeed(const QColor &seed, const QColor &error, Brightness brightness);

    // Every role with its name, in declaration order.
    QList<QPair<const char *, QColor>> roles() const;
};

// The WCAG contrast ratio of two opaque colours: 1 (none) to 21 (black on white).
qreal contrastRatio(const QColor &a, const QColor &b);

} // namespace quorvane
