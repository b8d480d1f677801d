#include "ui/features/shell/section_screens.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/article/article_screen.h"
#include "ui/features/channels/channels_screen.h"
#include "ui/features/home/home_screen.h"
#include "ui/features/leaderboard/leaderboard_screen.h"
#include "ui/features/shell/open_story.h"
#include "ui/features/onboarding/onboarding_screen.h"
#include "ui/features/profile/profile_screen.h"
#include "ui/features/saved/saved_screen.h"
#include "ui/features/search/search_screen.h"
#include "ui/features/shell/placeholder_screens.h"
#include "ui/widgets/ads/ad_details.h"
#include "ui/widgets/ads/sidebar_ad.h"

namespace quorvane::ui {

QWidget *makeHomeScreen(const ScreenServices &services) {
    auto *home = new HomeScreen(services);
    // The leaderboard opens as a full-screen page over the whole window.
    QObject::connect(home, &HomeScreen::leaderboardRequested, home, [services, home] {
        if (PageStack *stack = enclosingPageStack(home)) {
            detach(pushLeaderboard(services, stack), QStringLiteral("The leaderboard"));
        }
    });
    return home;
}

QWidget *makeChannelsScreen(const ScreenServices &services) { return new ChannelsScreen(services); }

QWidget *makeSearchScreen(const ScreenServices &services) { return new SearchScreen(services); }

QWidget *makeSavedScreen(const ScreenServices &services) { return new SavedScreen(services); }

QWidget *makeProfileScreen(const ScreenServices &services) { return new ProfileScreen(services); }

QWidget *makeSectionScreen(int section, const ScreenServices &services) {
    switch (section) {
    case 1:
        return makeChannelsScreen(services);
    case 2:
        return makeSearchScreen(services);
    case 3:
        return makeSavedScreen(services);
    case 4:
        return makeProfileScreen(services);
    default:
        return makeHomeScreen(services);
    }
}

QWidget *makeReadingView(const ScreenServices &services, const QString &articleId, ReadingViewOptions options) {
    const std::optional<NewsArticle> story = services.state->repository().byId(articleId);
    if (!story) {
        return new ReadingPlaceholder(services, articleId, std::move(options));
    }
    return new ArticleScreen(services, *story, {.embedded = options.embedded, .onBack = std::move(options.onBack)});
}

void setReadingViewBack(QWidget *view, std::function<void()> onBack) {
    if (auto *article = qobject_cast<ArticleScreen *>(view)) {
        article->setOnBack(std::move(onBack));
    }
}

QWidget *makeOnboardingScreen(const ScreenServices &services) { return new OnboardingScreen(services); }

QWidget *makeRailAd(const ScreenServices &services, const AdCreative &creative) {
    auto *card = new SidebarAd(services.ui, services.images, {});
    card->setObjectName(QStringLiteral("railAd"));
    card->setCreative(creative);
    card->setOnTap([services, creative, card] {
        detach(showAdDetails(card, services.ui, services.images, creative), QStringLiteral("Advertisement details"));
    });
    return card;
}

} // namespace quorvane::ui
