#pragma once

#include <cstdint>
#include <optional>

namespace quorvane::win32 {

// The user's "AppsUseLightTheme" under the current user's key
// Software\Microsoft\Windows\CurrentVersion\Themes\Personalize. Only a DWORD counts: a missing
// value, another type (a REG_SZ "0" included) or a failed read give no value.
std::optional<std::uint32_t> readAppsUseLightTheme();

} // namespace quorvane::win32
