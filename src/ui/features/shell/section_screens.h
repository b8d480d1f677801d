#pragma once

// Where the shell gets the screens it places. Each function builds one screen from the ScreenServices
// the shell hands it (their openStory follows the shell's routing rule). A screen built in its own area
// is wired in here with a one-line change; until then the function builds a plain placeholder.
//
// Sections, by AppState::section:
//   0 home               makeHomeScreen
//   1 channels           makeChannelsScreen
//   2 search             makeSearchScreen
//   3 saved and history  makeSavedScreen
//   4 profile, settings  makeProfileScreen
// and the reading view of one story (makeReadingView), the onboarding screen (makeOnboardingScreen) and
// the right rail's advertisement (makeRailAd).

#include "core/data/ad_creatives.h"
#include "ui/screen_services.h"

#include <QString>

#include <functional>

class QWidget;

namespace quorvane::ui {

inline constexpr int kSectionCount = 5;

QWidget *makeHomeScreen(const ScreenServices &services);
QWidget *makeChannelsScreen(const ScreenServices &services);
QWidget *makeSearchScreen(const ScreenServices &services);
QWidget *makeSavedScreen(const ScreenServices &services);
QWidget *makeProfileScreen(const ScreenServices &services);

// The screen of `section`; a value outside 0 to 4 gives the home screen.
QWidget *makeSectionScreen(int section, const ScreenServices &services);

struct ReadingViewOptions {
    // Inside the desktop shell's content area (true) or a full-screen page of its own (false).
    bool embedded = false;
    // What the view's back button does. Empty: a full-screen view closes its own page; an embedded one
    // shows no back button (the tab strip takes its place).
    std::function<void()> onBack;
};

// The reading view of the story with `articleId` in the state's repository.
QWidget *makeReadingView(const ScreenServices &services, const QString &articleId, ReadingViewOptions options);
// Changes what a reading view made by makeReadingView does on back (none: no back button when embedded),
// keeping the view and its place.
void setReadingViewBack(QWidget *view, std::function<void()> onBack);

// The welcome tour shown until the reader has finished it.
QWidget *makeOnboardingScreen(const ScreenServices &services);

// The right rail's advertisement card for `creative`; a tap opens the creative's details.
QWidget *makeRailAd(const ScreenServices &services, const AdCreative &creative);

} // namespace quorvane::ui
