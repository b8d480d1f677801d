#pragma once

class QScrollBar;

namespace quorvane::ui {

class UiContext;

// Gives a stock scroll bar the reader's look: a thin rounded thumb in a muted tint on a transparent
// track, without arrow buttons. Follows the theme.
void useThinScrollBar(QScrollBar *bar, UiContext *context);

} // namespace quorvane::ui
