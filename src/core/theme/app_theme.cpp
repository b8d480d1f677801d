#include "core/theme/app_theme.h"

#include "core/theme/app_fonts.h"

namespace quorvane {

AppTheme AppTheme::light() {
    static const AppTheme theme(Brightness::Light);
    return theme;
}

AppTheme AppTheme::dark() {
    static const AppTheme theme(Brightness::Dark);
    return theme;
}

AppTheme AppTheme::forBrightness(Brightness brightness) { return brightness == Brightness::Dark ? dark() : light(); }

AppTheme::AppTheme(Brightness brightness)
    : _brightness(brightness), _colors(AppColors::forBrightness(brightness)),
      _scheme(ColorScheme::fromSeed(_colors.accent, _colors.error, brightness)), _text(TextTheme::build(_colors)) {
    const AppColors &c = _colors;
    const QColor none = Qt::transparent;

    // The generated scheme fills the roles the reader leaves open; these it fixes. The off switch's
    // thumb keeps Material's default (the outline role) from the generated tones: the reader repaints
    // the outline role in its pale line colour, which would all but vanish on the off track.
    const QColor generatedOutline = _scheme.outline;
    _scheme.primary = c.accent;
    _scheme.surfaceTint = c.accent;
    _scheme.surface = c.surface;
    _scheme.error = c.error;
    _scheme.onSurface = c.ink;
    _scheme.surfaceContainerHighest = c.surfaceContainerHighest;
    _scheme.outline = c.line;
    _scheme.outlineVariant = c.line;

    _card = {c.surface, 0, QMarginsF(), 22, 0};

    _appBar.background = c.pageBackground;
    _appBar.elevation = 0;
    _appBar.surfaceTint = none;
    _appBar.iconColor = c.ink;
    _appBar.centerTitle = false;
    _appBar.titleStyle = TextRole::TitleLarge;
    _appBar.overlay = isDark() ? SystemOverlayStyle::Light : SystemOverlayStyle::Dark;

    _divider = {c.line, 1, 1};

    const InputBorderStyle lineBorder{c.line, 1, 16, 4, true};
    _inputField.filled = true;
    _inputField.fillColor = c.inputFill;
    _inputField.contentPadding = QMarginsF(18, 15, 18, 15);
    _inputField.hintStyle = TextRole::BodyMedium;
    _inputField.hintColor = c.muted;
    _inputField.prefixIconColor = c.muted;
    _inputField.suffixIconColor = c.muted;
    _inputField.floatingLabel = FloatingLabel::Auto;
    _inputField.labelAlignedToStart = true;
    _inputField.dense = false;
    _inputField.border = lineBorder;
    _inputField.enabledBorder = lineBorder;
    _inputField.focusedBorder = {c.accent, 1.6, 16, 4, true};

    _chip = {c.chipBackground, TextRole::LabelMedium, 30};
    // Modal scrims: the scheme's scrim at 54 %.
    QColor barrier = _scheme.scrim;
    barrier.setAlphaF(0.54f);
    QColor dragHandle = c.muted;
    dragHandle.setAlphaF(0.3f);
    _bottomSheet = {c.pageBackground, none, 28, 0};
    _bottomSheet.barrier = barrier;
    _bottomSheet.dragHandle = dragHandle;
    _dialog = {c.surface, none, 24};
    _dialog.barrier = barrier;
    _snackBar = {c.ink, TextRole::BodyMedium, c.pageBackground, 14, true};

    _switch.thumbOn = c.switchThumbOn;
    _switch.thumbOff = generatedOutline;
    _switch.trackOn = c.accent;
    _switch.trackOff = c.switchTrackOff;
    _switch.trackOutlineOff = generatedOutline;

#ifdef Q_OS_MACOS
    _pageTransition = PageTransition::HorizontalSlide;
#else
    _pageTransition = PageTransition::FadeUpwards;
#endif
}

QList<BoxShadow> AppTheme::softShadow(const AppTheme &themeInEffect) {
    return {BoxShadow{themeInEffect.colors().softShadow, 30, 0, QPointF(0, 12)}};
}

QFont AppTheme::font(TextRole role, AppLanguage language, qreal textScale) const {
    return textFont(textStyle(role), language, textScale);
}

QPalette AppTheme::palette() const {
    const AppColors &c = _colors;
    QPalette p;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? c.muted : c.ink;
        p.setColor(group, QPalette::Window, c.pageBackground);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, c.inputFill);
        p.setColor(group, QPalette::AlternateBase, c.surfaceContainerHighest);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, c.muted);
        p.setColor(group, QPalette::Button, c.surface);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, c.error);
        p.setColor(group, QPalette::Light, c.surface);
        p.setColor(group, QPalette::Midlight, c.surfaceContainerHighest);
        p.setColor(group, QPalette::Mid, c.line);
        p.setColor(group, QPalette::Dark, c.muted);
        p.setColor(group, QPalette::Shadow, _scheme.shadow);
        p.setColor(group, QPalette::Highlight, disabled ? c.line : c.accent);
        p.setColor(group, QPalette::HighlightedText, _scheme.onPrimary);
        p.setColor(group, QPalette::Link, c.accent);
        p.setColor(group, QPalette::LinkVisited, c.accent);
        p.setColor(group, QPalette::ToolTipBase, c.ink);
        p.setColor(group, QPalette::ToolTipText, c.pageBackground);
    }
    return p;
}

} // namespace quorvane
