#pragma once

namespace quorvane::ui {

// The window widths, in logical pixels, at which the reader changes its layout. A width exactly at a
// breakpoint counts as the larger layout.
inline constexpr int kDesktopMinWidth = 760; // below: the mobile layout
inline constexpr int kWideMinWidth = 1180;   // from here: expanded sidebar, tab strip, right rail, new tabs

enum class ShellLayout { Mobile, Desktop, Wide };

constexpr ShellLayout shellLayoutFor(int windowWidth) {
    if (windowWidth >= kWideMinWidth) {
        return ShellLayout::Wide;
    }
    return windowWidth >= kDesktopMinWidth ? ShellLayout::Desktop : ShellLayout::Mobile;
}

constexpr bool isDesktopWidth(int windowWidth) { return windowWidth >= kDesktopMinWidth; }
constexpr bool isWideWidth(int windowWidth) { return windowWidth >= kWideMinWidth; }

} // namespace quorvane::ui
