#pragma once

#include <cstdint>
#include <optional>

namespace quorvane::host_core {

// Whether the title bar should be dark, from the user's "AppsUseLightTheme" setting: 0 asks for dark,
// any other value for light. No value (the read failed) gives no answer: the title bar stays as the
// system draws it.
std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme);

} // namespace quorvane::host_core
