#pragma once

#include "core/theme/theme_mode.h"

#include <QColor>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <optional>

namespace quorvane {

struct AppColors;

// The slots of the type scale, largest first.
enum class TextRole : quint8 {
    DisplayLarge,
    DisplayMedium,
    DisplaySmall,
    HeadlineLarge,
    HeadlineMedium,
    HeadlineSmall,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
};
inline constexpr int kTextRoleCount = int(TextRole::LabelSmall) + 1;

// "displayLarge", "titleMedium", …: the role's name as the design speaks of it.
QString textRoleName(TextRole role);

// One text style. Sizes and spacings are logical pixels, before the reader's text scale.
struct TextStyle {
    qreal size = 14;
    int weight = 400;                  // 100 … 900, as QFont::Weight
    qreal letterSpacing = 0;           // added after every letter; negative tightens
    std::optional<qreal> height;       // line height as a multiple of `size`; none keeps the font's own
    QColor color;

    // The distance from one baseline to the next for `metrics` of this style's font at `textScale`.
    qreal lineHeight(const QFontMetricsF &metrics, qreal textScale = 1.0) const {
        return height ? *height * size * textScale : metrics.lineSpacing();
    }

    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// The whole type scale of one theme. Thirteen roles are the reader's own; displaySmall and labelSmall
// keep the toolkit's Material 3 defaults.
class TextTheme {
public:
    static TextTheme build(const AppColors &colors);

    const TextStyle &style(TextRole role) const { return _styles[std::size_t(role)]; }

private:
    std::array<TextStyle, kTextRoleCount> _styles;
};

} // namespace quorvane
