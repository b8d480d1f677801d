// The offline list, empty and filled, and the home screen with stories kept offline.

#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/home/home_screen.h"
#include "ui/features/profile/offline_screen.h"

namespace quorvane::tools {

namespace {

// Keeps copies of the first `count` home stories in the current language, as reading them would.
void keepOffline(AppState &state, int count) {
    const QList<NewsArticle> stories = state.headlines();
    for (qsizetype i = 0; i < stories.size() && i < count; ++i) {
        detach(state.cacheCurrentArticle(stories[i]), QStringLiteral("Keeping an offline copy"));
    }
}

} // namespace

void registerOfflineScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("offline"), QStringLiteral("The offline list with six stories"), [](ui::ScreenServices &s) {
        keepOffline(*s.state, 6);
        return new ui::OfflineScreen(s);
    });
    registry.add(QStringLiteral("offline.empty"), QStringLiteral("The offline list without stories"),
                 [](ui::ScreenServices &s) { return new ui::OfflineScreen(s); });
    registry.add(QStringLiteral("home.offline"), QStringLiteral("The home screen with its first stories kept offline"),
                 [](ui::ScreenServices &s) {
                     keepOffline(*s.state, 12);
                     return new ui::HomeScreen(s);
                 });
}

} // namespace quorvane::tools
