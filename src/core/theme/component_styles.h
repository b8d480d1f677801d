#pragma once

#include "core/theme/text_styles.h"

#include <QColor>
#include <QMarginsF>
#include <QSizeF>

namespace quorvane {

struct AppColors;

struct CardStyle {
    QColor color;
    qreal elevation = 0;
    QMarginsF margin;          // outside the card
    qreal radius = 22;
    qreal borderWidth = 0;     // no border
};

// Which system overlay (title-bar and status icons) suits the app bar: Light draws light icons for dark
// backgrounds, Dark draws dark icons for light backgrounds.
enum class SystemOverlayStyle : quint8 { Light, Dark };

struct AppBarStyle {
    QColor background;
    qreal elevation = 0;
    QColor surfaceTint;        // transparent: scrolled content does not tint the bar
    QColor iconColor;
    bool centerTitle = false;
    TextRole titleStyle = TextRole::TitleLarge;
    SystemOverlayStyle overlay = SystemOverlayStyle::Dark;
};

struct DividerStyle {
    QColor color;
    qreal thickness = 1;
    qreal space = 1;           // height the divider takes in a column
};

// An outline around an input field. The stroke lies inside the field's rectangle; `gapPadding` is the
// room around a floating label where the outline is interrupted.
struct InputBorderStyle {
    QColor color;
    qreal width = 1;
    qreal radius = 16;
    qreal gapPadding = 4;
    bool strokeInside = true;

    friend bool operator==(const InputBorderStyle &, const InputBorderStyle &) = default;
};

enum class FloatingLabel : quint8 { Auto, Always, Never };

struct InputFieldStyle {
    bool filled = true;
    QColor fillColor;
    QMarginsF contentPadding{18, 15, 18, 15};
    TextRole hintStyle = TextRole::BodyMedium;
    QColor hintColor;
    QColor prefixIconColor;
    QColor suffixIconColor;
    FloatingLabel floatingLabel = FloatingLabel::Auto;
    bool labelAlignedToStart = true;
    bool dense = false;
    InputBorderStyle border;         // any state without a more specific border
    InputBorderStyle enabledBorder;  // enabled, not focused
    InputBorderStyle focusedBorder;

    const InputBorderStyle &borderFor(bool focused) const { return focused ? focusedBorder : enabledBorder; }
};

struct ChipStyle {
    QColor background;
    TextRole labelStyle = TextRole::LabelMedium;
    qreal radius = 30;
};

struct BottomSheetStyle {
    QColor background;
    QColor surfaceTint;        // transparent
    qreal topRadius = 28;
    qreal bottomRadius = 0;
    QColor barrier;            // the scrim over the page behind a modal sheet
    qreal maxWidth = 640;      // wider windows centre the sheet
    QColor dragHandle;         // the grab handle at the top of a sheet that shows one
    QSizeF dragHandleSize{38, 4};
};

struct DialogStyle {
    QColor background;
    QColor surfaceTint;        // transparent
    qreal radius = 24;
    QColor barrier;            // the scrim over the page behind a dialog
    qreal minWidth = 280;
    qreal maxWidth = 560;
    QMarginsF insetPadding{40, 24, 40, 24}; // the least room between a dialog and the window's edges
};

struct SnackBarStyle {
    QColor background;
    TextRole textStyle = TextRole::BodyMedium;
    QColor textColor;
    qreal radius = 14;
    bool floating = true;      // above the content, not docked to the bottom edge
    QMarginsF margin{15, 5, 15, 10}; // around a floating snack bar, from the window's edges
    QMarginsF padding{16, 14, 16, 14};
    qreal maxWidth = 600;      // wider windows centre the snack bar
    int maxLines = 2;
};

// A Material 3 switch: a pill-shaped track with a round thumb at its end side when on.
struct SwitchStyle {
    QColor thumbOn;
    QColor thumbOff;
    QColor trackOn;
    QColor trackOff;
    QColor trackOutlineOff;    // the thin outline of the track when off; none when on
    qreal trackWidth = 52;
    qreal trackHeight = 32;
    qreal trackOutlineWidth = 2;
    qreal thumbDiameterOn = 24;
    qreal thumbDiameterOff = 16;

    QColor thumbColor(bool on) const { return on ? thumbOn : thumbOff; }
    QColor trackColor(bool on) const { return on ? trackOn : trackOff; }
};

// How a new page enters: fading in while sliding up a little (Windows and Linux), or sliding in from the
// side (macOS).
enum class PageTransition : quint8 { FadeUpwards, HorizontalSlide };

// How a pressed control answers: Material 3's sparkle splash.
enum class InkSplash : quint8 { Ripple, Sparkle };

} // namespace quorvane
