#pragma once

#include "core/services/interests_api.h"
#include "core/services/notifications_api.h"
#include "platform/platform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace quorvane {

class AppState;

// The interests and inbox half of AppState: what the reader follows and the notification inbox, with
// their loading flags and last errors. AppState owns the one instance and forwards to it; every change
// notifies through the state's changed(). "Signed in" here means the state holds a session token.
//
// Which failures stay here: every failure of refreshInterests, and the service's refusals of the other
// interests operations, are kept as interestsError; a refused inbox load is kept as notificationsError
// and a refused mark-read is ignored. Anything else (a malformed answer of the inbox) reaches the caller.
class InterestsInbox {
public:
    InterestsInbox(AppState &state, QString baseAddress, std::chrono::milliseconds interestsTimeout,
                   std::chrono::milliseconds notificationsTimeout, const platform::Platform &platform);

    InterestsApiClient &interestsApi() { return _interestsApi; }
    NotificationsApiClient &notificationsApi() { return _notificationsApi; }

    const InterestsSnapshot &interests() const { return _interests; }
    bool interestsLoading() const { return _interestsLoading; }
    const std::optional<QString> &interestsError() const { return _interestsError; }
    const QList<AppNotification> &notifications() const { return _notifications; }
    int unreadCount() const { return _unreadCount; }
    bool notificationsLoading() const { return _notificationsLoading; }
    const std::optional<QString> &notificationsError() const { return _notificationsError; }

    QCoro::Task<> refreshInterests();
    // Each answers false at once when signed out (or, for a tag, with a blank name) and false when the
    // service refused (the refusal kept as interestsError); true once the new snapshot is held.
    QCoro::Task<bool> createCustomTag(QString name, QStringList keywords);
    QCoro::Task<bool> deleteCustomTag(QString slug);
    QCoro::Task<bool> toggleTagFollow(QString slug);
    QCoro::Task<bool> toggleChannelFollow(QString slug);

    QCoro::Task<> refreshNotifications();
    QCoro::Task<> markNotificationRead(qint64 id);
    QCoro::Task<> markAllNotificationsRead();

private:
    // Runs one changing call of the interests service and keeps its snapshot or its refusal.
    QCoro::Task<bool> _change(QCoro::Task<InterestsSnapshot> call);
    std::optional<QString> _token() const;
    void _notify();

    AppState &_state;
    InterestsApiClient _interestsApi;
    NotificationsApiClient _notificationsApi;

    InterestsSnapshot _interests;
    bool _interestsLoading = false;
    std::optional<QString> _interestsError;
    QList<AppNotification> _notifications;
    int _unreadCount = 0;
    bool _notificationsLoading = false;
    std::optional<QString> _notificationsError;
    // Which refresh is the latest: only that one clears its loading flag.
    int _interestsRun = 0;
    int _notificationsRun = 0;
};

} // namespace quorvane
