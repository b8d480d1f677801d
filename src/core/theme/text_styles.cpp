#include "core/theme/text_styles.h"

#include "core/theme/app_colors.h"

namespace quorvane {

QString textRoleName(TextRole role) {
    static const std::array<const char *, kTextRoleCount> names{
        "displayLarge", "displayMedium", "displaySmall", "headlineLarge", "headlineMedium",
        "headlineSmall", "titleLarge",   "titleMedium",  "titleSmall",    "bodyLarge",
        "bodyMedium",    "bodySmall",    "labelLarge",   "labelMedium",   "labelSmall"};
    return QString::fromLatin1(names[std::size_t(role)]);
}

TextTheme TextTheme::build(const AppColors &colors) {
    const std::optional<qreal> fontOwn;
    TextTheme theme;
    auto set = [&theme](TextRole role, TextStyle style) { theme._styles[std::size_t(role)] = style; };
    const QColor ink = colors.ink;
    const QColor muted = colors.muted;

    set(TextRole::DisplayLarge, {44, 800, -1.4, 1.08, ink});
    set(TextRole::DisplayMedium, {36, 800, -1.0, 1.12, ink});
    set(TextRole::HeadlineLarge, {30, 800, -0.6, 1.18, ink});
    set(TextRole::HeadlineMedium, {25, 800, -0.4, 1.24, ink});
    set(TextRole::HeadlineSmall, {21, 700, -0.2, 1.3, ink});
    set(TextRole::TitleLarge, {18, 700, 0, 1.35, ink});
    set(TextRole::TitleMedium, {15.5, 600, 0, 1.4, ink});
    set(TextRole::TitleSmall, {13, 700, 0.1, 1.4, ink});
    set(TextRole::BodyLarge, {16, 400, 0, 1.8, ink}); // article body text
    set(TextRole::BodyMedium, {14, 400, 0, 1.55, ink});
    set(TextRole::BodySmall, {12.5, 400, 0, 1.45, muted});
    set(TextRole::LabelLarge, {13.5, 700, 0.1, fontOwn, ink});
    set(TextRole::LabelMedium, {11.5, 700, 0.2, fontOwn, muted});

    // Material 3's type scale for the two roles the reader leaves alone: size, weight, tracking and
    // line height (44/36 and 16/11), in the toolkit's text colour.
    set(TextRole::DisplaySmall, {36, 400, 0, 44.0 / 36.0, colors.baselineText});
    set(TextRole::LabelSmall, {11, 500, 0.5, 16.0 / 11.0, colors.baselineText});
    return theme;
}

} // namespace quorvane
