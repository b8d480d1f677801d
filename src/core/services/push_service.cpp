#include "core/services/push_service.h"

namespace quorvane {

std::optional<QString> PushEvent::articleId() const {
    const auto found = data.constFind(QStringLiteral("articleId"));
    if (found == data.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QCoro::Task<> PushService::initialize(TokenCallback onToken) {
    if constexpr (!available) {
        co_return;
    }
    // A build with a push-messaging platform starts it here, remembers the device token and hands it
    // (and every refreshed one) to onToken, and routes received messages to _handleMessage.
    (void)onToken;
}

void PushService::_handleMessage(const PushMessage &message) {
    QMap<QString, QString> data;
    for (auto it = message.data.constBegin(); it != message.data.constEnd(); ++it) {
        data.insert(it.key(), it.value().toString());
    }
    if (!_onEvent) {
        return;
    }
    const QString title = message.notificationTitle
                              ? *message.notificationTitle
                              : data.value(QStringLiteral("title"), QStringLiteral("QUORVANE"));
    const QString body = message.notificationBody ? *message.notificationBody : data.value(QStringLiteral("body"));
    _onEvent(PushEvent{title, body, data});
}

} // namespace quorvane
