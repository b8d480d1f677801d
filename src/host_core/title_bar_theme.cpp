#include "host_core/title_bar_theme.h"

namespace quorvane::host_core {

std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme) {
        return std::nullopt;
    }
    return *appsUseLightTheme == 0;
}

} // namespace quorvane::host_core
