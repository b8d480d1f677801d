#pragma once

#include "core/theme/app_fonts.h"
#include "ui/ui_context.h"

#include <QFont>
#include <QLayout>
#include <QRgb>

namespace quorvane::ui::onboarding {

// The welcome page's own colours, the same in light and dark: a pale sky behind the panels, the night
// shade over the hero picture, and the orange of the edition pill.
inline constexpr QRgb pageTop = 0xFFD5E9FF;
inline constexpr QRgb pageBottom = 0xFFF4F9FF;
inline constexpr QRgb heroShadeTop = 0xCC06162C;
inline constexpr QRgb heroShadeBottom = 0xE608192F;
inline constexpr QRgb editionPill = 0xFFFF5A1F;

// White at `percent` %, for text and chips over the hero picture.
inline QColor whiteAt(int percent) {
    QColor color(Qt::white);
    color.setAlphaF(percent / 100.0);
    return color;
}

// `color` with its opacity multiplied by `factor`.
inline QColor faded(QColor color, qreal factor) {
    color.setAlphaF(color.alphaF() * factor);
    return color;
}

// A font of the interface language at the reader's text scale, for the few texts of this page that
// have sizes of their own rather than a role of the type scale.
inline QFont pageFont(const UiContext *context, qreal size, int weight, qreal letterSpacing = 0) {
    return textFont(TextStyle{size, weight, letterSpacing, {}, {}}, context->language(), context->textScale());
}

// Margins given by the start and end of the reading direction rather than by left and right (Qt's
// layouts mirror their items in right-to-left layouts, not their margins).
inline void setStartEndMargins(QLayout *layout, Qt::LayoutDirection direction, int start, int top, int end, int bottom) {
    const bool rtl = direction == Qt::RightToLeft;
    layout->setContentsMargins(rtl ? end : start, top, rtl ? start : end, bottom);
}

} // namespace quorvane::ui::onboarding
