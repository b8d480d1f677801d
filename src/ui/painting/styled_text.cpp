#include "ui/painting/styled_text.h"

#include "core/theme/app_fonts.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>

namespace quorvane::ui {

TextStyle styleOf(const UiContext &ui, TextRole role, std::optional<qreal> size, std::optional<int> weight) {
    TextStyle style = ui.textStyle(role);
    if (size) {
        style.size = *size;
    }
    if (weight) {
        style.weight = *weight;
    }
    return style;
}

QFont fontOf(const UiContext &ui, const TextStyle &style) { return textFont(style, ui.language(), ui.textScale()); }

qreal lineHeightOf(const UiContext &ui, const TextStyle &style) {
    return style.lineHeight(QFontMetricsF(fontOf(ui, style)), ui.textScale());
}

} // namespace quorvane::ui
