#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvane {

// One push message as the reader sees it: a banner with a title and a body; `data` may name a story.
struct PushEvent {
    QString title;
    QString body;
    QMap<QString, QString> data;

    // The "articleId" of the data, or none.
    std::optional<QString> articleId() const;

    friend bool operator==(const PushEvent &, const PushEvent &) = default;
};

// A message as a push-messaging platform delivers it: an optional notification part and a data map.
struct PushMessage {
    std::optional<QString> notificationTitle;
    std::optional<QString> notificationBody;
    QVariantMap data;
};

// Push messaging: obtains the device's push token, has it registered through the token callback, and
// turns incoming messages into PushEvents for the event handler. This desktop build has no
// push-messaging platform: `initialize` returns at once, sends nothing, and no token or message
// ever arrives. Message handling itself is complete, for a build that has a platform.
class PushService {
public:
    // Whether this build connects to a push-messaging platform.
    static constexpr bool available = false;

    using TokenCallback = std::function<QCoro::Task<>(QString)>;
    using EventHandler = std::function<void(const PushEvent &)>;

    void setEventHandler(EventHandler handler) { _onEvent = std::move(handler); }
    QCoro::Task<> initialize(TokenCallback onToken);

    // The device's push token, once obtained.
    const std::optional<QString> &pushToken() const { return _pushToken; }

    // Builds the event for one message and hands it to the handler (nothing without a handler). The
    // title falls back to the data's "title", then "QUORVANE"; the body to the data's "body", then "".
    void _handleMessage(const PushMessage &message);

private:
    std::optional<QString> _pushToken;
    EventHandler _onEvent;
};

} // namespace quorvane
