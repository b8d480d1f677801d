#include "core/services/interests_api.h"

#include "core/services/json_values.h"
#include "core/services/ordered_json.h"

#include <exception>

namespace quorvane {

namespace {

const QString kInterestsPath = QStringLiteral("/api/v1/interests");
const QString kChannelsPath = QStringLiteral("/api/v1/interests/channels");
const QString kTagsPath = QStringLiteral("/api/v1/interests/tags");
const QString kCustomTagsPath = QStringLiteral("/api/v1/interests/custom-tags");

QString errorText(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown error");
}

// The list's elements, each of which must be an object.
QList<QJsonObject> objectsOf(const QJsonObject &data, QLatin1StringView key) {
    QList<QJsonObject> objects;
    for (const QJsonValue &element : json::listOrEmpty(data, key)) {
        if (!element.isObject()) {
            throw JsonTypeException(QStringLiteral("every element of \"%1\" must be an object").arg(key));
        }
        objects.append(element.toObject());
    }
    return objects;
}

QString slugOf(const QJsonObject &json) { return json::textOr(json, QLatin1StringView("slug")); }
QString nameOf(const QJsonObject &json) { return json::textOr(json, QLatin1StringView("name")); }

} // namespace

InterestChannel InterestChannel::fromJson(const QJsonObject &json) { return {slugOf(json), nameOf(json)}; }

InterestTag InterestTag::fromJson(const QJsonObject &json) { return {slugOf(json), nameOf(json)}; }

CustomInterestTag CustomInterestTag::fromJson(const QJsonObject &json) {
    for (const QJsonValue &keyword : json::listOrEmpty(json, QLatin1StringView("keywords"))) {
        json::textForm(keyword); // read as text, not kept
    }
    return {slugOf(json), nameOf(json)};
}

InterestsSnapshot InterestsSnapshot::fromJson(const QJsonObject &data) {
    InterestsSnapshot snapshot;
    for (const QJsonObject &channel : objectsOf(data, QLatin1StringView("channels"))) {
        snapshot.channels.append(InterestChannel::fromJson(channel));
    }
    for (const QJsonObject &tag : objectsOf(data, QLatin1StringView("tags"))) {
        snapshot.tags.append(InterestTag::fromJson(tag));
    }
    for (const QJsonObject &tag : objectsOf(data, QLatin1StringView("customTags"))) {
        snapshot.customTags.append(CustomInterestTag::fromJson(tag));
    }
    return snapshot;
}

InterestsApiClient::InterestsApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                                       std::unique_ptr<platform::HttpTransport> http)
    : _endpoint(std::move(baseAddress), timeout, std::move(http)) {}

QList<platform::HttpHeader> InterestsApiClient::_headers(const QString &token) {
    return {{QByteArray("Content-Type"), QByteArray("application/json")},
            {QByteArray("Accept"), QByteArray("application/json")},
            {QByteArray("Authorization"), "Bearer " + token.toUtf8()}};
}

QCoro::Task<InterestsSnapshot> InterestsApiClient::_request(QByteArray method, QString path, QString token,
                                                            QByteArray body) {
    std::exception_ptr failure;
    try {
        const QList<platform::HttpHeader> headers = _headers(token);
        const platform::HttpResponse response = co_await _endpoint.send(method, path, headers, body);
        QJsonValue parsed;
        try {
            parsed = json::parse(response.body);
        } catch (const JsonParseException &) {
        }
        if (!parsed.isObject()) {
            throw InterestsApiException(QStringLiteral("兴趣接口返回格式错误（HTTP %1）").arg(response.status),
                                        response.status);
        }
        const QJsonObject envelope = parsed.toObject();
        if (response.status <= 399 && json::isZero(envelope.value(QLatin1StringView("code")))) {
            const QJsonValue data = envelope.value(QLatin1StringView("data"));
            if (!data.isObject()) {
                throw InterestsApiException(QStringLiteral("兴趣接口返回格式错误"));
            }
            co_return InterestsSnapshot::fromJson(data.toObject());
        }
        throw InterestsApiException(
            json::textOr(envelope, QLatin1StringView("message"), QStringLiteral("兴趣接口调用失败")), response.status);
    } catch (const InterestsApiException &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw InterestsApiException(QStringLiteral("无法连接兴趣接口：") + errorText(failure));
}

QCoro::Task<InterestsSnapshot> InterestsApiClient::_post(QString path, QString token, OrderedJson body) {
    const QByteArray verb = "POST";
    const QByteArray payload = body.toJson();
    co_return co_await _request(verb, std::move(path), std::move(token), payload);
}

QCoro::Task<InterestsSnapshot> InterestsApiClient::fetch(QString token) {
    return _request("GET", kInterestsPath, std::move(token), {});
}

QCoro::Task<InterestsSnapshot> InterestsApiClient::setChannel(QString token, QString slug, bool follow) {
    return _post(kChannelsPath, std::move(token), OrderedJson::object({{"slug", slug}, {"follow", follow}}));
}

QCoro::Task<InterestsSnapshot> InterestsApiClient::setTag(QString token, QString slug, bool follow) {
    return _post(kTagsPath, std::move(token), OrderedJson::object({{"slug", slug}, {"follow", follow}}));
}

QCoro::Task<InterestsSnapshot> InterestsApiClient::createCustomTag(QString token, QString name, QStringList keywords) {
    return _post(kCustomTagsPath, std::move(token),
                 OrderedJson::object({{"name", name}, {"keywords", OrderedJson::textArray(keywords)}}));
}

QCoro::Task<InterestsSnapshot> InterestsApiClient::deleteCustomTag(QString token, QString slug) {
    return _post(kCustomTagsPath, std::move(token), OrderedJson::object({{"action", "delete"}, {"slug", slug}}));
}

} // namespace quorvane
