// The screens and components the screenshot tool knows. Add one line for a new screen:
//
//     registry.add("home", "The home screen", [](ui::ScreenServices &s) { return new ui::HomeScreen(s); });

#include "screen_registry.h"

#include "core/state/app_state.h"
#include "ui/features/onboarding/onboarding_screen.h"
#include "ui/features/saved/saved_screen.h"

namespace quorvane::tools {

void registerBlockGalleries(ScreenRegistry &registry);
void registerCardGalleries(ScreenRegistry &registry);
void registerReadingScreens(ScreenRegistry &registry);
void registerBrowseScreens(ScreenRegistry &registry);
void registerShellScreens(ScreenRegistry &registry);
void registerHomeScreens(ScreenRegistry &registry);
void registerOfflineScreens(ScreenRegistry &registry);
void registerReadAloudScreens(ScreenRegistry &registry);
void registerRadioScreens(ScreenRegistry &registry);
void registerAccountScreens(ScreenRegistry &registry);
void registerPasskeyScreens(ScreenRegistry &registry);
void registerInboxScreens(ScreenRegistry &registry);
void registerProfileScreens(ScreenRegistry &registry);

namespace {

// A library to look at: five favourites and eight stories read.
void fillLibrary(AppState &state) {
    const QList<NewsArticle> stories = state.headlines();
    for (qsizetype i = 0; i < stories.size() && i < 8; ++i) {
        if (i < 5) {
            state.toggleBookmark(stories[i].id());
        }
        state.recordHistory(stories[stories.size() - 1 - i].id());
    }
}

} // namespace

void registerScreens(ScreenRegistry &registry) {
    registerBlockGalleries(registry);
    registerCardGalleries(registry);

    registry.add("onboarding", "The welcome screen", [](ui::ScreenServices &s) { return new ui::OnboardingScreen(s); });
    registry.add("saved", "The saved screen: favourites", [](ui::ScreenServices &s) {
        fillLibrary(*s.state);
        return new ui::SavedScreen(s);
    });
    registry.add("saved.manage", "The saved screen: favourites in manage mode", [](ui::ScreenServices &s) {
        fillLibrary(*s.state);
        s.state->toggleLibraryManageMode();
        return new ui::SavedScreen(s);
    });
    registry.add("saved.history", "The saved screen: history by day", [](ui::ScreenServices &s) {
        fillLibrary(*s.state);
        auto *screen = new ui::SavedScreen(s);
        screen->showTab(true);
        return screen;
    });
    registry.add("saved.empty", "The saved screen without favourites", [](ui::ScreenServices &s) {
        return new ui::SavedScreen(s);
    });
    registerReadingScreens(registry);
    registerBrowseScreens(registry);
    registerShellScreens(registry);
    registerHomeScreens(registry);
    registerOfflineScreens(registry);
    registerReadAloudScreens(registry);
    registerRadioScreens(registry);
    registerAccountScreens(registry);
    registerPasskeyScreens(registry);
    registerInboxScreens(registry);
    registerProfileScreens(registry);
}

} // namespace quorvane::tools
