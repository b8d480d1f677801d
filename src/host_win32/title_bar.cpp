#include "host_win32/title_bar.h"

#include "host_core/title_bar_theme.h"
#include "host_win32/theme_setting.h"

#include <dwmapi.h>

#include <cwchar>

namespace quorvane::win32 {

TitleBarSystem systemTitleBar() { return {readAppsUseLightTheme, DwmSetWindowAttribute}; }

bool updateTheme(HWND window, const TitleBarSystem &system) {
    const std::optional<bool> dark = host_core::darkTitleBarFor(system.readAppsUseLightTheme());
    if (!dark) {
        return false;
    }
    const BOOL value = *dark ? TRUE : FALSE;
    return SUCCEEDED(system.setWindowAttribute(window, immersiveDarkModeAttribute, &value, sizeof(value)));
}

std::optional<LRESULT> handleThemeMessage(HWND window, UINT message, WPARAM, LPARAM lparam,
                                          const TitleBarSystem &system) {
    if (message == colorizationChangedMessage) {
        updateTheme(window, system);
        return 0;
    }
    if (message == WM_SETTINGCHANGE && lparam != 0 &&
        std::wcscmp(reinterpret_cast<const wchar_t *>(lparam), L"ImmersiveColorSet") == 0) {
        updateTheme(window, system);
    }
    return std::nullopt;
}

} // namespace quorvane::win32
