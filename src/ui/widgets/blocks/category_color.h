#pragma once

#include "core/models/news.h"

#include <QColor>

namespace quorvane::ui {

// The colour of a story category, used by every card, chip and category heading: one opaque colour per
// category, the first (top stories) the accent.
QColor categoryColor(NewsCategory category);

} // namespace quorvane::ui
