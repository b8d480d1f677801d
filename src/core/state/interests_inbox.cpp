#include "core/state/interests_inbox.h"

#include "core/state/app_state.h"

#include <algorithm>
#include <exception>

namespace quorvane {

InterestsInbox::InterestsInbox(AppState &state, QString baseAddress, std::chrono::milliseconds interestsTimeout,
                               std::chrono::milliseconds notificationsTimeout, const platform::Platform &platform)
    : _state(state), _interestsApi(baseAddress, interestsTimeout, platform.newHttpClient()),
      _notificationsApi(std::move(baseAddress), notificationsTimeout, platform.newHttpClient()) {}

std::optional<QString> InterestsInbox::_token() const { return _state.token(); }

void InterestsInbox::_notify() { _state._notify(); }

// --- Interests ---

// An answer is applied only while the session it was asked for is still held: after a sign-out, or a
// sign-in to another account, a late answer would show the previous reader's interests.
QCoro::Task<> InterestsInbox::refreshInterests() {
    const std::optional<QString> token = _token();
    if (!token) {
        _interests = {};
        _interestsError.reset();
        _notify();
        co_return;
    }
    const int run = ++_interestsRun;
    _interestsLoading = true;
    _interestsError.reset();
    _notify();

    std::optional<InterestsSnapshot> answer;
    QString failure;
    try {
        answer = co_await _interestsApi.fetch(*token);
    } catch (const InterestsApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (_token() == token) {
        if (answer) {
            _interests = std::move(*answer);
        } else {
            _interestsError = failure;
        }
    }
    if (run == _interestsRun) {
        _interestsLoading = false;
    }
    _notify();
}

QCoro::Task<bool> InterestsInbox::_change(QCoro::Task<InterestsSnapshot> call) {
    std::optional<QString> refusal;
    try {
        _interests = co_await std::move(call);
    } catch (const InterestsApiException &e) {
        refusal = e.message();
    }
    _interestsError = refusal;
    _notify();
    co_return !refusal;
}

QCoro::Task<bool> InterestsInbox::createCustomTag(QString name, QStringList keywords) {
    const std::optional<QString> token = _token();
    const QString trimmed = name.trimmed();
    if (!token || trimmed.isEmpty()) {
        co_return false;
    }
    co_return co_await _change(_interestsApi.createCustomTag(*token, trimmed, std::move(keywords)));
}

QCoro::Task<bool> InterestsInbox::deleteCustomTag(QString slug) {
    const std::optional<QString> token = _token();
    if (!token) {
        co_return false;
    }
    co_return co_await _change(_interestsApi.deleteCustomTag(*token, std::move(slug)));
}

QCoro::Task<bool> InterestsInbox::toggleTagFollow(QString slug) {
    const std::optional<QString> token = _token();
    if (!token) {
        co_return false;
    }
    const bool following = std::any_of(_interests.tags.cbegin(), _interests.tags.cend(),
                                       [&](const InterestTag &tag) { return tag.slug == slug; });
    co_return co_await _change(_interestsApi.setTag(*token, std::move(slug), !following));
}

QCoro::Task<bool> InterestsInbox::toggleChannelFollow(QString slug) {
    const std::optional<QString> token = _token();
    if (!token) {
        co_return false;
    }
    const bool following = std::any_of(_interests.channels.cbegin(), _interests.channels.cend(),
                                       [&](const InterestChannel &channel) { return channel.slug == slug; });
    co_return co_await _change(_interestsApi.setChannel(*token, std::move(slug), !following));
}

// --- Notification inbox ---

// As with the interests, a late answer for a session no longer held is dropped.
QCoro::Task<> InterestsInbox::refreshNotifications() {
    const std::optional<QString> token = _token();
    if (!token) {
        _notifications.clear();
        _unreadCount = 0;
        _notificationsError.reset();
        _notify();
        co_return;
    }
    const int run = ++_notificationsRun;
    _notificationsLoading = true;
    _notificationsError.reset();
    _notify();

    std::optional<NotificationsPage> page;
    std::optional<QString> refusal;
    std::exception_ptr failure;
    try {
        page = co_await _notificationsApi.fetch(*token);
    } catch (const NotificationsApiException &e) {
        refusal = e.message();
    } catch (...) {
        failure = std::current_exception();
    }
    if (run == _notificationsRun) {
        _notificationsLoading = false;
    }
    if (failure) {
        _notify();
        std::rethrow_exception(failure);
    }
    if (_token() == token) {
        if (page) {
            _notifications = std::move(page->items);
            _unreadCount = page->unreadCount;
        } else {
            _notificationsError = refusal;
        }
    }
    _notify();
}

QCoro::Task<> InterestsInbox::markNotificationRead(qint64 id) {
    const auto first = std::find_if(_notifications.cbegin(), _notifications.cend(),
                                    [id](const AppNotification &notification) { return notification.id == id; });
    if (first == _notifications.cend() || first->read) {
        co_return;
    }
    QList<AppNotification> marked = _notifications;
    for (AppNotification &notification : marked) {
        if (notification.id == id) {
            notification.read = true;
        }
    }
    _notifications = std::move(marked);
    _unreadCount = std::max(0, _unreadCount - 1);
    _notify();

    const std::optional<QString> token = _token();
    if (!token) {
        co_return;
    }
    const QList<qint64> ids{id};
    try {
        _unreadCount = co_await _notificationsApi.markRead(*token, ids);
    } catch (const NotificationsApiException &) {
        // The service could not take it: the local count stands.
    }
    _notify();
}

QCoro::Task<> InterestsInbox::markAllNotificationsRead() {
    const std::optional<QString> token = _token();
    const bool allRead = std::all_of(_notifications.cbegin(), _notifications.cend(),
                                     [](const AppNotification &notification) { return notification.read; });
    if (!token || allRead) {
        co_return;
    }
    QList<AppNotification> marked = _notifications;
    for (AppNotification &notification : marked) {
        notification.read = true;
    }
    _notifications = std::move(marked);
    _unreadCount = 0;
    _notify();
    try {
        co_await _notificationsApi.markAllRead(*token);
    } catch (const NotificationsApiException &) {
        // Marked here already; the service catches up at the next load.
    }
}

} // namespace quorvane
