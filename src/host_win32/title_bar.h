#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace quorvane::win32 {

// DWMWA_USE_IMMERSIVE_DARK_MODE: a BOOL that asks for a dark title bar (Windows 10 20H1 and later).
inline constexpr DWORD immersiveDarkModeAttribute = 20;

// Sent to top-level windows when the colorisation (accent or scheme) changes.
inline constexpr UINT colorizationChangedMessage = 0x0320; // WM_DWMCOLORIZATIONCOLORCHANGED

// The signature of DwmSetWindowAttribute, so the call can be replaced where there is no window manager.
using SetWindowAttributeFunction = HRESULT(WINAPI *)(HWND, DWORD, LPCVOID, DWORD);

struct TitleBarSystem {
    std::optional<std::uint32_t> (*readAppsUseLightTheme)();
    SetWindowAttributeFunction setWindowAttribute;
};

// The registry and the desktop window manager.
TitleBarSystem systemTitleBar();

// Makes the window's title bar dark or light as the user's setting asks; a failed read leaves it as
// the system draws it. True when the attribute was set.
bool updateTheme(HWND window, const TitleBarSystem &system = systemTitleBar());

// The title bar's part of a top-level window procedure. A colorisation change updates the title bar
// and is answered with 0; a change of the immersive colour set (the user switching between light and
// dark apps) updates it too but is left to the default handling as well. No value: not handled here.
std::optional<LRESULT> handleThemeMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                          const TitleBarSystem &system = systemTitleBar());

} // namespace quorvane::win32
