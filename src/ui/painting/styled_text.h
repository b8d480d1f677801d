#pragma once

#include "core/theme/text_styles.h"

#include <QFont>

#include <optional>

namespace quorvane::ui {

class UiContext;

// A theme text style with a size or weight of its own: the cards and marks set their type in logical
// pixels on top of the theme's roles.
TextStyle styleOf(const UiContext &ui, TextRole role, std::optional<qreal> size = {}, std::optional<int> weight = {});
// The style's font in the interface language at the reader's text scale.
QFont fontOf(const UiContext &ui, const TextStyle &style);
// The distance between baselines of the style's text at the reader's text scale.
qreal lineHeightOf(const UiContext &ui, const TextStyle &style);

} // namespace quorvane::ui
