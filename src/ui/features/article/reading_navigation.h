#pragma once

class QWidget;

namespace quorvane::ui {

class PageStack;

// The window-width breakpoints the reading screens route by (logical pixels; a width exactly at a
// breakpoint counts as the larger layout).
inline constexpr int kDesktopWidth = 760; // below: full-screen pages; from here: stories open in the shell
inline constexpr int kWideWidth = 1180;   // from here: every story opened from a list gets a tab of its own

// The width of the window that holds `widget`.
int windowWidthOf(const QWidget *widget);

// The nearest PageStack above `widget` (walking up its parents), or null.
// (Named apart from the shell's enclosingPageStack so that the two areas link side by side.)
PageStack *pageStackHolding(const QWidget *widget);

// Whether `widget` is itself a page of `stack` that the stack can go back from: it stands on top and
// something lies below it.
bool isPoppablePage(const PageStack *stack, const QWidget *widget);

// A full-screen page's back action: pops `page` when it is such a page of its nearest stack; else nothing.
void closePage(QWidget *page);

} // namespace quorvane::ui
