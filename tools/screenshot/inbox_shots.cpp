// My interests and the notification inbox: signed out, loading, failed and filled.

#include "canned_back_end.h"
#include "screen_registry.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/profile/my_interests_screen.h"
#include "ui/features/profile/notifications_screen.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quorvane::tools {

namespace {

const QString kInterestsPath = QStringLiteral("/api/v1/interests");
const QString kInboxPath = QStringLiteral("/api/v1/notifications");

QByteArray envelope(const QJsonObject &data) {
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", data}, {"message", "ok"}}).toJson(QJsonDocument::Compact);
}

// Signs the reader in through the scripted account service (it answers at once).
void signIn(AppState &state) {
    const QJsonObject user{{"id", 1}, {"email", "reader@example.com"}, {"name", "Lin Reader"}, {"emailVerified", true}};
    setCannedAnswer(QStringLiteral("/api/v1/auth/login"),
                    {200, envelope(QJsonObject{{"token", "shot-token"}, {"user", user}, {"library", QJsonObject{}}})});
    setCannedAnswer(QStringLiteral("/api/v1/sync"), {200, envelope(QJsonObject{})});
    detach(state.signIn(QStringLiteral("reader@example.com"), QStringLiteral("pw")), QStringLiteral("Signing in"));
}

QJsonArray entries(const QList<QPair<QString, QString>> &slugsAndNames) {
    QJsonArray list;
    for (const auto &entry : slugsAndNames) {
        list.append(QJsonObject{{"slug", entry.first}, {"name", entry.second}});
    }
    return list;
}

CannedAnswer interests() {
    return {200, envelope(QJsonObject{
                     {"channels", entries({{"world", "World"}, {"tech", "Technology"}, {"business", "Business"},
                                           {"culture", "文化"}, {"health", "صحة"}})},
                     {"tags", entries({{"ai", "Artificial intelligence"}, {"climate", "Climate"}, {"space", "航天"},
                                       {"elections", "Elections 2026"}})},
                     {"customTags", entries({{"c-1", "Sea level"}, {"c-2", "芯片产业"}})},
                 })};
}

QWidget *interestsScreen(ui::ScreenServices &s, bool signedIn, std::optional<CannedAnswer> answer) {
    if (answer) {
        setCannedAnswer(kInterestsPath, *answer);
    }
    if (signedIn) {
        signIn(*s.state);
    }
    return new ui::MyInterestsScreen(s);
}

CannedAnswer inbox() {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto at = [&now](int minutesAgo) { return now.addSecs(-60 * minutesAgo).toString(Qt::ISODate); };
    const QJsonArray items{
        QJsonObject{{"id", 31}, {"title", "Breaking: climate summit reaches a late-night deal"},
                    {"body", "Negotiators agreed on a financing framework after two extra days of talks. Read the "
                             "key points, what changes for developing nations and what the next steps are before "
                             "the agreement takes effect next year."},
                    {"kind", "breaking"}, {"read", false}, {"createdAt", at(12)}},
        QJsonObject{{"id", 30}, {"title", "全球治理新议程启动"}, {"body", "多国代表在日内瓦就全球治理改革展开新一轮对话。"},
                    {"read", false}, {"createdAt", at(95)}},
        QJsonObject{{"id", 29}, {"title", "Your weekly reading summary is ready"}, {"read", true}, {"createdAt", at(1500)}},
        QJsonObject{{"id", 28}, {"title", "تحديث في سياسة الخصوصية"}, {"body", "قمنا بتحديث سياسة الخصوصية لتوضيح كيفية استخدام البيانات."},
                    {"read", true}},
    };
    return {200, envelope(QJsonObject{{"items", items}, {"unreadCount", 2}})};
}

QWidget *inboxScreen(ui::ScreenServices &s, bool signedIn, std::optional<CannedAnswer> answer) {
    if (answer) {
        setCannedAnswer(kInboxPath, *answer);
    }
    if (signedIn) {
        signIn(*s.state);
    }
    return new ui::NotificationsScreen(s);
}

} // namespace

void registerInboxScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("interests"), QStringLiteral("My interests, signed in, with channels, tags and custom tags"),
                 [](ui::ScreenServices &s) { return interestsScreen(s, true, interests()); });
    registry.add(QStringLiteral("interests.signedout"), QStringLiteral("My interests while signed out"),
                 [](ui::ScreenServices &s) { return interestsScreen(s, false, std::nullopt); });
    registry.add(QStringLiteral("interests.loading"), QStringLiteral("My interests while the first load runs"),
                 [](ui::ScreenServices &s) { return interestsScreen(s, true, CannedAnswer{.silent = true}); });
    registry.add(QStringLiteral("interests.error"), QStringLiteral("My interests after a failed load"),
                 [](ui::ScreenServices &s) {
                     return interestsScreen(s, true, CannedAnswer{502, QByteArrayLiteral("<html>Bad gateway</html>")});
                 });
    registry.add(QStringLiteral("notifications"), QStringLiteral("The notification inbox with read and unread entries"),
                 [](ui::ScreenServices &s) { return inboxScreen(s, true, inbox()); });
    registry.add(QStringLiteral("notifications.signedout"), QStringLiteral("The notification inbox while signed out"),
                 [](ui::ScreenServices &s) { return inboxScreen(s, false, std::nullopt); });
    registry.add(QStringLiteral("notifications.loading"), QStringLiteral("The notification inbox while the first load runs"),
                 [](ui::ScreenServices &s) { return inboxScreen(s, true, CannedAnswer{.silent = true}); });
    registry.add(QStringLiteral("notifications.error"), QStringLiteral("The notification inbox after a failed load"),
                 [](ui::ScreenServices &s) {
                     const QJsonObject refusal{{"code", 1}, {"message", QStringLiteral("通知服务维护中，请稍后再试")}};
                     return inboxScreen(s, true, CannedAnswer{503, QJsonDocument(refusal).toJson(QJsonDocument::Compact)});
                 });
    registry.add(QStringLiteral("notifications.empty"), QStringLiteral("The notification inbox with nothing in it"),
                 [](ui::ScreenServices &s) {
                     return inboxScreen(s, true, CannedAnswer{200, envelope(QJsonObject{{"items", QJsonArray{}}})});
                 });
}

} // namespace quorvane::tools
