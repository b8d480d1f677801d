// The profile and settings screen, signed out and signed in.

#include "screen_registry.h"

#include "canned_back_end.h"
#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/profile/profile_screen.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvane::tools {

namespace {

// Some reading: two favourites and three stories in the history.
void readSome(AppState &state) {
    // Read once, so both loops index the same list even though the state changes between them.
    // With five stories, 0, 1 and 2 enter the history and 0 and 1 become favourites; with a single
    // story it is in both.
    const QList<NewsArticle> stories = state.headlines();
    for (qsizetype i = 0; i < stories.size() && i < 3; ++i) {
        state.recordHistory(stories[i].id());
    }
    for (qsizetype i = 0; i < stories.size() && i < 2; ++i) {
        // This flips the mark and does not set it, so two favourites result only if neither story
        // was one before.
        state.toggleBookmark(stories[i].id());
    }
}

// Signs in through the account service, answered by the tool's back end.
void signIn(AppState &state) {
    const QJsonObject user{{"id", 1}, {"email", "ada@example.com"}, {"name", "Ada Lovelace"}, {"emailVerified", true},
                           {"mfaEnabled", true}};
    const QJsonObject data{{"token", "shot-token"}, {"user", user}, {"library", QJsonObject{}}};
    // Stored before signIn is called, so the login request finds its answer.
    setCannedAnswer(QStringLiteral("/api/v1/auth/login"),
                    {200, QJsonDocument(QJsonObject{{"code", 0}, {"data", data}}).toJson(QJsonDocument::Compact)});
    // Not awaited: the caller goes on to build its screen, which has to pick up the signed-in user
    // when the answer comes.
    detach(state.signIn(QStringLiteral("ada@example.com"), QStringLiteral("shot")), QStringLiteral("Signing in"));
}

} // namespace

void registerProfileScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("settings"), QStringLiteral("The profile and settings screen, signed out"),
                 [](ui::ScreenServices &s) {
                     readSome(*s.state);
                     return new ui::ProfileScreen(s);
                 });
    registry.add(QStringLiteral("settings.signedin"), QStringLiteral("The profile and settings screen, signed in"),
                 [](ui::ScreenServices &s) {
                     // The reading is recorded before the sign-in starts, so it belongs to the
                     // signed-out state.
                     readSome(*s.state);
                     signIn(*s.state);
                     return new ui::ProfileScreen(s);
                 });
}

} // namespace quorvane::tools
