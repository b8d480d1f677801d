#pragma once

#include "core/services/service_endpoint.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace quorvane {

// Every refusal of the notifications service, and its transport failures.
class NotificationsApiException : public std::runtime_error {
public:
    explicit NotificationsApiException(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    const QString &message() const { return _message; }

private:
    QString _message;
};

// One inbox entry.
struct AppNotification {
    qint64 id = 0;
    QString title;
    QString body;
    QString url;
    QString kind = QStringLiteral("system");
    bool read = false;
    std::optional<QDateTime> createdAt; // none when missing or not ISO-8601

    // `id` must be a number or null; throws JsonTypeException otherwise.
    static AppNotification fromJson(const QJsonObject &json);
    bool operator==(const AppNotification &) const = default;
};

// The answer to a fetch: the latest notifications and the unread count.
struct NotificationsPage {
    QList<AppNotification> items;
    int unreadCount = 0;

    // Elements of `items` that are not objects are skipped; `items` of another type than a list and
    // `unreadCount` of another type than a number throw JsonTypeException.
    static NotificationsPage fromJson(const QJsonObject &data);
};

// The signed-in reader's notification inbox: the latest 30 and the unread count, and marking as read.
// Refusals, transport failures and time-outs throw NotificationsApiException; a value of the wrong type
// in a success comes through as JsonTypeException.
class NotificationsApiClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{20'000};
    static constexpr int pageSize = 30;

    NotificationsApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                           std::unique_ptr<platform::HttpTransport> http);

    QCoro::Task<NotificationsPage> fetch(QString token);
    // Both answer the service's new unread count.
    QCoro::Task<int> markRead(QString token, QList<qint64> ids);
    QCoro::Task<int> markAllRead(QString token);

    const ServiceEndpoint &endpoint() const { return _endpoint; }

private:
    // The success's `data` as an object (empty when null).
    QCoro::Task<QJsonObject> _request(QByteArray method, QString path, QString token, QByteArray body);

    ServiceEndpoint _endpoint;
};

} // namespace quorvane
