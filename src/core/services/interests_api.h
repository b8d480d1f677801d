#pragma once

#include "core/services/service_endpoint.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace quorvane {

class OrderedJson;

// Every failure of the interests service: its message and, where there was one, the HTTP status.
class InterestsApiException : public std::runtime_error {
public:
    explicit InterestsApiException(const QString &message, std::optional<int> status = std::nullopt)
        : std::runtime_error(message.toStdString()), _message(message), _status(status) {}
    const QString &message() const { return _message; }
    std::optional<int> status() const { return _status; }

private:
    QString _message;
    std::optional<int> _status;
};

// A followed channel.
struct InterestChannel {
    QString slug;
    QString name;

    static InterestChannel fromJson(const QJsonObject &json);
    bool operator==(const InterestChannel &) const = default;
};

// A followed tag.
struct InterestTag {
    QString slug;
    QString name;

    static InterestTag fromJson(const QJsonObject &json);
    bool operator==(const InterestTag &) const = default;
};

// A tag the reader made. Its keywords are read but not kept.
struct CustomInterestTag {
    QString slug;
    QString name;

    static CustomInterestTag fromJson(const QJsonObject &json);
    bool operator==(const CustomInterestTag &) const = default;
};

// Everything the reader follows, in the order the service sent it.
struct InterestsSnapshot {
    QList<InterestChannel> channels;
    QList<InterestTag> tags;
    QList<CustomInterestTag> customTags;

    // Each list is a list or null (null: empty); another type, or an element that is not an object,
    // throws JsonTypeException.
    static InterestsSnapshot fromJson(const QJsonObject &data);
    bool operator==(const InterestsSnapshot &) const = default;
};

// The channels, tags and custom tags the signed-in reader follows. Every call, read or change, answers
// with the whole current snapshot; every failure, time-outs and reading errors included, reaches the
// caller as an InterestsApiException.
class InterestsApiClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{20'000};

    InterestsApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                       std::unique_ptr<platform::HttpTransport> http);

    QCoro::Task<InterestsSnapshot> fetch(QString token);
    QCoro::Task<InterestsSnapshot> setChannel(QString token, QString slug, bool follow);
    QCoro::Task<InterestsSnapshot> setTag(QString token, QString slug, bool follow);
    QCoro::Task<InterestsSnapshot> createCustomTag(QString token, QString name, QStringList keywords);
    QCoro::Task<InterestsSnapshot> deleteCustomTag(QString token, QString slug);

    // JSON both ways and the session as Bearer authorization (the notifications client sends the same).
    static QList<platform::HttpHeader> _headers(const QString &token);

    const ServiceEndpoint &endpoint() const { return _endpoint; }

private:
    QCoro::Task<InterestsSnapshot> _request(QByteArray method, QString path, QString token, QByteArray body);
    QCoro::Task<InterestsSnapshot> _post(QString path, QString token, OrderedJson body);

    ServiceEndpoint _endpoint;
};

} // namespace quorvane
