// The screens and components the screenshot tool knows. Add one line for a new screen:
//
//     registry.add("home", "The home screen", [](ui::ScreenServices &s) { return new ui::HomeScreen(s); });

#include "screen_registry.h"

namespace quorvane::tools {

void registerBlockGalleries(ScreenRegistry &registry);
void registerCardGalleries(ScreenRegistry &registry);
void registerHomeScreens(ScreenRegistry &registry);

void registerScreens(ScreenRegistry &registry) {
    registerBlockGalleries(registry);
    registerCardGalleries(registry);
    registerHomeScreens(registry);
}

} // namespace quorvane::tools
