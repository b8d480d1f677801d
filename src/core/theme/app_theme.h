#pragma once

#include "core/models/app_language.h"
#include "core/theme/app_colors.h"
#include "core/theme/color_scheme.h"
#include "core/theme/component_styles.h"
#include "core/theme/motion.h"
#include "core/theme/text_styles.h"
#include "core/theme/theme_mode.h"

#include <QFont>
#include <QList>
#include <QPalette>
#include <QPointF>

namespace quorvane {

// A drop shadow: `color` blurred by `blurRadius`, grown by `spreadRadius`, moved by `offset`.
struct BoxShadow {
    QColor color;
    qreal blurRadius = 0;
    qreal spreadRadius = 0;
    QPointF offset;

    friend bool operator==(const BoxShadow &, const BoxShadow &) = default;
};

// The look of the whole reader: one light and one dark theme, built by the same builder from the same
// brand colours. The root view holds both and picks one by the theme mode; widgets paint from the one
// in effect, so switching light and dark is swapping this value.
//
//     const AppTheme &theme = …;                         // the theme in effect
//     painter.fillRect(rect, theme.colors().surface);
//     painter.setFont(theme.font(TextRole::TitleLarge, language, textScale));
//     painter.setPen(theme.textStyle(TextRole::TitleLarge).color);
class AppTheme {
public:
    // Each theme is built once, on first use, from constants only; the calls hand out copies.
    static AppTheme light();
    static AppTheme dark();
    static AppTheme forBrightness(Brightness brightness);

    // The soft drop shadow under floating panels, for the brightness of `themeInEffect`: one shadow,
    // blur 30, no spread, 12 down; black at 30 % when dark, a dark blue at about 8 % when light.
    static QList<BoxShadow> softShadow(const AppTheme &themeInEffect);

    Brightness brightness() const { return _brightness; }
    bool isDark() const { return _brightness == Brightness::Dark; }

    const AppColors &colors() const { return _colors; }
    const ColorScheme &scheme() const { return _scheme; }

    const TextStyle &textStyle(TextRole role) const { return _text.style(role); }
    // The font of `role` for text in `language`, with the fallback faces of its script.
    QFont font(TextRole role, AppLanguage language, qreal textScale = 1.0) const;

    const CardStyle &card() const { return _card; }
    const AppBarStyle &appBar() const { return _appBar; }
    const DividerStyle &divider() const { return _divider; }
    const InputFieldStyle &inputField() const { return _inputField; }
    const ChipStyle &chip() const { return _chip; }
    const BottomSheetStyle &bottomSheet() const { return _bottomSheet; }
    const DialogStyle &dialog() const { return _dialog; }
    const SnackBarStyle &snackBar() const { return _snackBar; }
    const SwitchStyle &switchStyle() const { return _switch; }
    PageTransition pageTransition() const { return _pageTransition; }
    const MotionStyle &motion() const { return _motion; }
    InkSplash inkSplash() const { return InkSplash::Sparkle; }

    // A QPalette with these colours, for the stock Qt widgets that paint from a palette (line edits,
    // scroll bars, menus, tool tips).
    QPalette palette() const;

private:
    explicit AppTheme(Brightness brightness);

    Brightness _brightness;
    AppColors _colors;
    ColorScheme _scheme;
    TextTheme _text;
    CardStyle _card;
    AppBarStyle _appBar;
    DividerStyle _divider;
    InputFieldStyle _inputField;
    ChipStyle _chip;
    BottomSheetStyle _bottomSheet;
    DialogStyle _dialog;
    SnackBarStyle _snackBar;
    SwitchStyle _switch;
    PageTransition _pageTransition = PageTransition::FadeUpwards;
    MotionStyle _motion;
};

} // namespace quorvane
