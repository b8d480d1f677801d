#pragma once

class QScrollBar;

namespace quorvane::ui {
class UiContext;
}

namespace quorvane::ui::home {

// Gives a stock scroll bar the reader's look: a thin rounded handle in a faint ink on no track, without
// arrow buttons, following light and dark.
void useThinScrollBar(QScrollBar *bar, UiContext *context);

} // namespace quorvane::ui::home
