#include "ui/features/shell/section_screens.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/shell/ad_placeholder.h"
#include "ui/features/shell/onboarding_placeholder.h"
#include "ui/features/shell/placeholder_screens.h"
#include "ui/widgets/pickers/info_dialog.h"

namespace quorvane::ui {

namespace {

// The stand-in for a section whose screen has not been built yet.
QWidget *placeholder(const ScreenServices &services, const char *icon, const char *labelKey) {
    return new SectionPlaceholder(services, QString::fromLatin1(icon), QString::fromLatin1(labelKey));
}

} // namespace

QWidget *makeHomeScreen(const ScreenServices &services) { return placeholder(services, "home", "navHome"); }

QWidget *makeChannelsScreen(const ScreenServices &services) { return placeholder(services, "grid_view", "navChannels"); }

QWidget *makeSearchScreen(const ScreenServices &services) { return placeholder(services, "search", "navSearch"); }

QWidget *makeSavedScreen(const ScreenServices &services) { return placeholder(services, "bookmark", "navSaved"); }

QWidget *makeProfileScreen(const ScreenServices &services) { return placeholder(services, "person", "navSettings"); }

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
    return new ReadingPlaceholder(services, articleId, std::move(options));
}

QWidget *makeOnboardingScreen(const ScreenServices &services) { return new OnboardingPlaceholder(services); }

QWidget *makeRailAd(const ScreenServices &services, const AdCreative &creative) {
    auto *card = new AdPlaceholder(services, creative, {});
    card->setOnTap([services, creative, card] {
        detach(showInfoDialog(services, card, creative.headline, creative.body), QStringLiteral("Advertisement details"));
    });
    return card;
}

} // namespace quorvane::ui
