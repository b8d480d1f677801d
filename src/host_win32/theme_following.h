#pragma once

#include "host_win32/title_bar.h"

#include <windows.h>

namespace quorvane::win32 {

// Keeps a top-level window's title bar in step with the system theme: set now, and again whenever the
// colours change. It works on a window whose procedure belongs to someone else (the toolkit's) by
// subclassing it; the subclass goes with the window. False when the window could not be subclassed.
bool followSystemTheme(HWND window, const TitleBarSystem &system = systemTitleBar());

// Ends the following early; the title bar stays as it is.
void stopFollowingSystemTheme(HWND window);

} // namespace quorvane::win32
