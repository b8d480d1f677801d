#include "core/services/notifications_api.h"

#include "core/models/iso_date_time.h"
#include "core/services/interests_api.h"
#include "core/services/json_values.h"
#include "core/services/ordered_json.h"

#include <algorithm>
#include <limits>

namespace quorvane {

namespace {

const QString kReadPath = QStringLiteral("/api/v1/notifications/read");
const QString kUnavailable = QStringLiteral("通知服务暂不可用");

bool isMissing(const QJsonValue &value) { return value.isNull() || value.isUndefined(); }

// A number or null, truncated (0 when missing); another type throws.
qint64 integerOrZero(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (isMissing(value)) {
        return 0;
    }
    if (!value.isDouble()) {
        throw JsonTypeException(QStringLiteral("\"%1\" must be a number").arg(key));
    }
    return json::clampedInteger(value);
}

int countOf(const QJsonObject &object) {
    const qint64 count = integerOrZero(object, QLatin1StringView("unreadCount"));
    return int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

AppNotification AppNotification::fromJson(const QJsonObject &json) {
    AppNotification notification;
    notification.id = integerOrZero(json, QLatin1StringView("id"));
    notification.title = json::textOr(json, QLatin1StringView("title"));
    notification.body = json::textOr(json, QLatin1StringView("body"));
    notification.url = json::textOr(json, QLatin1StringView("url"));
    notification.kind = json::textOr(json, QLatin1StringView("kind"), QStringLiteral("system"));
    notification.read = json.value(QLatin1StringView("read")) == QJsonValue(true);
    const QJsonValue createdAt = json.value(QLatin1StringView("createdAt"));
    if (!isMissing(createdAt)) {
        if (const std::optional<IsoDateTime> parsed = IsoDateTime::parse(json::textForm(createdAt))) {
            notification.createdAt = parsed->dateTime;
        }
    }
    return notification;
}

NotificationsPage NotificationsPage::fromJson(const QJsonObject &data) {
    NotificationsPage page;
    for (const QJsonValue &item : json::listOrEmpty(data, QLatin1StringView("items"))) {
        if (item.isObject()) {
            page.items.append(AppNotification::fromJson(item.toObject()));
        }
    }
    page.unreadCount = countOf(data);
    return page;
}

NotificationsApiClient::NotificationsApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                                               std::unique_ptr<platform::HttpTransport> http)
    : _endpoint(std::move(baseAddress), timeout, std::move(http)) {}

QCoro::Task<QJsonObject> NotificationsApiClient::_request(QByteArray method, QString path, QString token,
                                                         QByteArray body) {
    const QList<platform::HttpHeader> headers = InterestsApiClient::_headers(token);
    std::optional<platform::HttpResponse> response;
    try {
        response = co_await _endpoint.send(method, path, headers, body);
    } catch (...) {
        // No connection, a refusal or the time-out.
    }
    if (!response) {
        throw NotificationsApiException(kUnavailable);
    }
    QJsonValue parsed;
    try {
        parsed = json::parse(response->body);
    } catch (const JsonParseException &) {
    }
    if (!parsed.isObject()) {
        throw NotificationsApiException(QStringLiteral("通知服务返回异常"));
    }
    if (response->status == 401) {
        throw NotificationsApiException(QStringLiteral("请先登录"));
    }
    const QJsonObject envelope = parsed.toObject();
    if (json::isZero(envelope.value(QLatin1StringView("code")))) {
        const QJsonValue data = envelope.value(QLatin1StringView("data"));
        if (isMissing(data)) {
            co_return QJsonObject();
        }
        if (!data.isObject()) {
            throw JsonTypeException(QStringLiteral("\"data\" must be an object"));
        }
        co_return data.toObject();
    }
    throw NotificationsApiException(json::textOr(envelope, QLatin1StringView("message"), kUnavailable));
}

QCoro::Task<NotificationsPage> NotificationsApiClient::fetch(QString token) {
    const QString path = QStringLiteral("/api/v1/notifications?limit=%1").arg(pageSize);
    const QByteArray verb = "GET";
    const QJsonObject data = co_await _request(verb, path, std::move(token), QByteArray());
    co_return NotificationsPage::fromJson(data);
}

QCoro::Task<int> NotificationsApiClient::markRead(QString token, QList<qint64> ids) {
    QList<OrderedJson> items;
    for (const qint64 id : ids) {
        items.append(OrderedJson(id));
    }
    const QByteArray body = OrderedJson::object({{"ids", OrderedJson::array(items)}}).toJson();
    const QJsonObject data = co_await _request(QByteArrayLiteral("POST"), kReadPath, std::move(token), body);
    co_return countOf(data);
}

QCoro::Task<int> NotificationsApiClient::markAllRead(QString token) {
    const QByteArray body = OrderedJson::object({{"all", true}}).toJson();
    const QJsonObject data = co_await _request(QByteArrayLiteral("POST"), kReadPath, std::move(token), body);
    co_return countOf(data);
}

} // namespace quorvane
