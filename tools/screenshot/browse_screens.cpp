// The browsing screens: search (suggestions, results, no result), channels and the leaderboard.

#include "screen_registry.h"

#include "core/state/app_state.h"
#include "ui/features/channels/channels_screen.h"
#include "ui/features/leaderboard/leaderboard_screen.h"
#include "ui/features/search/search_screen.h"

namespace quorvane::tools {

void registerBrowseScreens(ScreenRegistry &registry) {
    registry.add("search", "The search screen with recent searches, hot searches and trending stories",
                 [](ui::ScreenServices &s) {
                     for (const QString &term : {QStringLiteral("high-speed rail"), QStringLiteral("ocean"),
                                                 QStringLiteral("climate summit")}) {
                         s.state->commitSearch(term);
                     }
                     s.state->setQuery(QString());
                     return new ui::SearchScreen(s);
                 });
    registry.add("search.results", "The search screen showing the results of a query with the matches marked",
                 [](ui::ScreenServices &s) {
                     // A word found in the demo stories of every interface language shown.
                     const QString query = s.state->language() == AppLanguage::Chinese ? QStringLiteral("气候")
                                           : s.state->language() == AppLanguage::Arabic ? QStringLiteral("المناخ")
                                                                                        : QStringLiteral("climate");
                     s.state->setQuery(query);
                     return new ui::SearchScreen(s);
                 });
    registry.add("search.empty", "The search screen for a query without a result", [](ui::ScreenServices &s) {
        s.state->setQuery(QStringLiteral("zzqx"));
        return new ui::SearchScreen(s);
    });
    registry.add("channels", "The channels screen on the tech channel", [](ui::ScreenServices &s) {
        s.state->selectCategory(NewsCategory::Tech);
        return new ui::ChannelsScreen(s);
    });
    registry.add("channels.world", "The channels screen while the category is top (shows world), most read first",
                 [](ui::ScreenServices &s) {
                     s.state->setMostRead(true);
                     return new ui::ChannelsScreen(s);
                 });
    registry.add("channels.empty", "The channels screen on a channel without stories", [](ui::ScreenServices &s) {
        s.state->selectCategory(NewsCategory::Opinion);
        return new ui::ChannelsScreen(s);
    });
    registry.add("leaderboard", "The leaderboard page (no back end: the local ranking)", [](ui::ScreenServices &s) {
        return new ui::LeaderboardScreen(s, [] {});
    });
}

} // namespace quorvane::tools
