#pragma once

#include "core/theme/theme_mode.h"

#include <QColor>
#include <QList>
#include <QPair>

#include <array>

namespace quorvane {

// The named colours of the reader. Every colour the product fixes is here, and only here; widgets paint
// with these tokens (or the colour scheme derived from them), never with colour literals of their own.
//
// X-list of the tokens, so that a new token is declared and enumerated in one go.
#define QUORVANE_APP_COLOR_TOKENS(X)                                                                         \
    X(accent)                  /* brand blue: primary colour, focused input border, selected switch track */ \
    X(error)                   /* the colour scheme's error colour */                                        \
    X(pageBackground)          /* pages, canvas, app bar, bottom sheets; snack-bar text */                  \
    X(surface)                 /* cards, dialogs, the colour scheme's surface */                            \
    X(ink)                     /* text, app-bar icons, snack-bar background; the scheme's on-surface */     \
    X(muted)                   /* secondary text, input hints, input prefix and suffix icons */             \
    X(line)                    /* dividers, input borders, the scheme's outline and outline variant */     \
    X(surfaceContainerHighest) /* the highest surface container of the colour scheme */                     \
    X(inputFill)               /* the fill of input fields */                                              \
    X(chipBackground)          /* chips */                                                                  \
    X(switchThumbOn)           /* the thumb of a switch that is on */                                      \
    X(switchTrackOff)          /* the track of a switch that is off */                                     \
    X(softShadow)              /* the soft drop shadow under floating panels */                            \
    X(baselineText)            /* the text colour of the toolkit's own type scale, kept by displaySmall and labelSmall */

struct AppColors {
#define QUORVANE_DECLARE_TOKEN(name) QColor name;
    QUORVANE_APP_COLOR_TOKENS(QUORVANE_DECLARE_TOKEN)
#undef QUORVANE_DECLARE_TOKEN

    static AppColors forBrightness(Brightness brightness);

    // Every token with its name, in declaration order.
    QList<QPair<const char *, QColor>> tokens() const;
};

// The brand colours: the same in both modes.
namespace brand {
inline constexpr QRgb accent = 0xFF1A5CFF;
inline constexpr QRgb error = 0xFFE5484D;
// The picture placeholder: a blue gradient from the top-left to the bottom-right corner.
inline constexpr QRgb placeholderStart = 0xFFBFD8FF;
inline constexpr QRgb placeholderEnd = 0xFF6E9EF5;
} // namespace brand

// One opaque colour per story category, by the category's index. The first (top stories) is the accent.
inline constexpr std::array<QRgb, 13> kCategoryColors{
    brand::accent, // top
    0xFF2E7DFF,    // world
    0xFFE05B4B,    // china
    0xFF0E9F6E,    // business
    0xFF6B5BFF,    // tech
    0xFFB56A1D,    // culture
    0xFF1C8DC9,    // sports
    0xFF12A594,    // travel
    0xFFE0862A,    // life
    0xFFE0507A,    // health
    0xFF5C7D2E,    // education
    0xFF7A5AF8,    // opinion
    0xFFD9455F,    // video
};

} // namespace quorvane
