#include "host_win32/theme_following.h"

#include <commctrl.h>

namespace quorvane::win32 {

namespace {

constexpr UINT_PTR subclassId = 0x51564E; // one fixed id for this subclass
// The subclass's state, also kept as a window property so it can be found again to end the following.
constexpr const wchar_t *stateProperty = L"QuorvaneTitleBarSystem";

LRESULT CALLBACK themeSubclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
    auto *system = reinterpret_cast<TitleBarSystem *>(data);
    if (message == WM_NCDESTROY) {
        stopFollowingSystemTheme(window);
        return DefSubclassProc(window, message, wparam, lparam);
    }
    if (const auto result = handleThemeMessage(window, message, wparam, lparam, *system)) {
        return *result;
    }
    return DefSubclassProc(window, message, wparam, lparam);
}

} // namespace

bool followSystemTheme(HWND window, const TitleBarSystem &system) {
    stopFollowingSystemTheme(window);
    auto *copy = new TitleBarSystem(system);
    if (!SetPropW(window, stateProperty, copy)) {
        delete copy;
        return false;
    }
    if (!SetWindowSubclass(window, themeSubclass, subclassId, reinterpret_cast<DWORD_PTR>(copy))) {
        RemovePropW(window, stateProperty);
        delete copy;
        return false;
    }
    updateTheme(window, *copy);
    return true;
}

void stopFollowingSystemTheme(HWND window) {
    auto *state = static_cast<TitleBarSystem *>(RemovePropW(window, stateProperty));
    if (state != nullptr) {
        RemoveWindowSubclass(window, themeSubclass, subclassId);
        delete state;
    }
}

} // namespace quorvane::win32
