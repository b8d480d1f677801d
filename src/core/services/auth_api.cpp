/*
 * Carries out the calls to the account service and turns its JSON answers into sessions, passkey
 * options, passkey lists and libraries. Each public call builds its body as OrderedJson where it
 * has one and goes through _request, directly or by way of _post or _sessionRequest. _request
 * unwraps the answer's envelope and either returns its data object or throws, so the callers deal
 * with data alone. The client keeps no session: the token comes in with each call that needs one.
 * A sign-in stopped by MfaChallengeException is finished by verifyMfa, and passkey calls come in
 * pairs, options first and then verify.
 */
#include "core/services/auth_api.h"

#include "core/services/json_values.h"
#include "core/services/ordered_json.h"

#include <cmath>

namespace quorvane {

namespace {

// Thrown with status 0, which marks an answer this client could not use rather than a refusal by
// the service.
const QString kFormatError = QStringLiteral("账号服务返回格式错误");

// QJsonObject::value gives undefined for an absent key and null for an explicit null; the readers
// below treat both as not given.
bool isMissing(const QJsonValue &value) { return value.isNull() || value.isUndefined(); }

// The member as an object: null or missing gives an empty one, another type throws.
QJsonObject objectOrEmpty(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (isMissing(value)) {
        return {};
    }
    if (!value.isObject()) {
        throw JsonTypeException(QStringLiteral("\"%1\" must be an object").arg(key));
    }
    return value.toObject();
}

// A number or null, truncated; another type throws.
qint64 integerOrZero(const QJsonObject &object, QLatin1StringView key) {
    const QJsonValue value = object.value(key);
    if (isMissing(value)) {
        return 0;
    }
    if (!value.isDouble()) {
        throw JsonTypeException(QStringLiteral("\"%1\" must be a number").arg(key));
    }
    const double number = value.toDouble();
    // trunc drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
    return std::isfinite(number) ? qint64(std::trunc(number)) : 0;
}

// {"bookmarks": [ids in order], "history": [{"id", "readAt"} in order], "replaceBookmarks": true}
OrderedJson syncBody(const QStringList &bookmarks, const QList<HistoryEntry> &history) {
    // Entries keep the list's order, and the time is written with its microseconds, which the
    // QDateTime alone does not hold.
    QList<OrderedJson> entries;
    for (const HistoryEntry &entry : history) {
        entries.append(OrderedJson::object(
            {{"id", entry.id()}, {"readAt", formatIsoDateTime(entry.readAt(), entry.readAtMicrosecond())}}));
    }
    // replaceBookmarks is sent even with an empty list, so an empty bookmarks argument asks for
    // the server's bookmarks to be emptied. Callers must pass the full list, not just the changes.
    return OrderedJson::object({{"bookmarks", OrderedJson::textArray(bookmarks)},
                                {"history", OrderedJson::array(entries)},
                                {"replaceBookmarks", true}});
}

} // namespace

AuthApiClient::AuthApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                             std::unique_ptr<platform::HttpTransport> http,
                             std::shared_ptr<const platform::Clock> clock)
    : _endpoint(std::move(baseAddress), timeout, std::move(http)), _clock(std::move(clock)) {}

// The parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle once the call is suspended at co_await.
QCoro::Task<QJsonObject> AuthApiClient::_request(QByteArray method, QString path, std::optional<QByteArray> body,
                                                 std::optional<QString> token) {
    QList<platform::HttpHeader> headers{{QByteArray("Accept"), QByteArray("application/json")},
                                        {QByteArray("Content-Type"), QByteArray("application/json")}};
    if (token) {
        headers.append({QByteArray("Authorization"), "Bearer " + token->toUtf8()});
    }
    // Temporaries stay out of the co_await expression: g++ 12 mishandles conditional ones there.
    QByteArray verb = "POST";
    // A POST without a body still sends an empty JSON object, to match the Content-Type header.
    // Any method other than "GET" goes out as POST, and a GET drops whatever body was given.
    QByteArray payload = body.value_or(QByteArray("{}"));
    if (method == "GET") {
        verb = "GET";
        payload.clear();
    }
    const platform::HttpResponse response = co_await _endpoint.send(verb, path, headers, payload);

    // The body is parsed before the status is looked at, because a refusal carries its message in
    // the same envelope. An error page that is not JSON therefore surfaces as a parse error and
    // not as an AuthException.
    const QJsonValue parsed = json::parse(response.body);
    // Valid JSON of another shape, such as a bare list, is a format error whatever the HTTP status
    // was.
    if (!parsed.isObject()) {
        throw AuthException(kFormatError, 0);
    }
    const QJsonObject envelope = parsed.toObject();
    // Success needs both a status under 400 and a zero code. An answer with status 200 and code 7
    // is thrown as a refusal, so the statusCode of an AuthException may well be 200.
    if (response.status < 400 && json::isZero(envelope.value(QLatin1StringView("code")))) {
        co_return objectOrEmpty(envelope, QLatin1StringView("data"));
    }
    // The service's own message is preferred; without one, a 404 gives the fallback text with 404
    // in its brackets.
    throw AuthException(json::textOr(envelope, QLatin1StringView("message"),
                                     QStringLiteral("账号服务请求失败（%1）").arg(response.status)),
                        response.status);
}

// Passing no token leaves out the Authorization header, which is how the calls made before sign-in
// use this.
QCoro::Task<QJsonObject> AuthApiClient::_post(QString path, OrderedJson body, std::optional<QString> token) {
    co_return co_await _request("POST", std::move(path), body.toJson(), std::move(token));
}

AccountProfile AuthApiClient::_profile(const QJsonValue &user) {
    const QJsonObject object = user.toObject(); // not an object: read as empty
    // Called for its type check alone: an id that is, say, a text throws here and fails the whole
    // session.
    integerOrZero(object, QLatin1StringView("id")); // checked, not kept
    // The flags hold only for the JSON value true; 1, "true" or a missing member reads as false.
    return AccountProfile{
        .email = json::textOr(object, QLatin1StringView("email")),
        .name = json::textOr(object, QLatin1StringView("name")),
        .emailVerified = object.value(QLatin1StringView("emailVerified")) == QJsonValue(true),
        .mfaEnabled = object.value(QLatin1StringView("mfaEnabled")) == QJsonValue(true),
    };
}

// Takes the token from the caller and does not check it. A missing user gives an empty profile and
// a missing library an empty one, while a library that is not an object throws.
AuthSession AuthApiClient::_session(const QJsonObject &data, QString token) {
    return AuthSession{std::move(token), _profile(data.value(QLatin1StringView("user"))),
                       SyncLibrary::fromJson(objectOrEmpty(data, QLatin1StringView("library")))};
}

AuthSession AuthApiClient::_signedInSession(const QJsonObject &data) {
    // A success without a token would leave a session that every later call fails with: a format error.
    const QString token = json::textOr(data, QLatin1StringView("token"));
    // Trimming serves the test only; the session keeps the token exactly as the service sent it.
    if (token.trimmed().isEmpty()) {
        throw AuthException(kFormatError, 0);
    }
    return _session(data, token);
}

// Shared by the sign-ins that can be answered with a demand for a second factor, and by
// registration. The body arrives already serialised and no token is sent.
QCoro::Task<AuthSession> AuthApiClient::_sessionRequest(QString path, QByteArray body) {
    const QJsonObject data = co_await _request("POST", std::move(path), std::move(body), std::nullopt);
    // Tested before the session is built: a challenge that comes without a token would otherwise
    // end as a format error, and the caller could not go on to verifyMfa.
    if (data.value(QLatin1StringView("mfaRequired")) == QJsonValue(true)) {
        throw MfaChallengeException(json::textOr(data, QLatin1StringView("challengeToken")));
    }
    co_return _signedInSession(data);
}

// Serves both ceremonies. Without publicKey there is nothing to give the authenticator, so that
// throws, while a missing challengeId only leaves the optional empty. Registration passes
// withChallenge as false, and a challengeId in its answer is then ignored.
PasskeyOptions AuthApiClient::_passkeyOptions(const QJsonObject &data, bool withChallenge) {
    const QJsonValue publicKey = data.value(QLatin1StringView("publicKey"));
    if (!publicKey.isObject()) {
        throw JsonTypeException(QStringLiteral("\"publicKey\" must be an object"));
    }
    PasskeyOptions options{publicKey.toObject(), std::nullopt};
    const QJsonValue challengeId = data.value(QLatin1StringView("challengeId"));
    if (withChallenge && !isMissing(challengeId)) {
        options.challengeId = json::textForm(challengeId);
    }
    return options;
}

// --- Sign-in and registration ---

QCoro::Task<AuthSession> AuthApiClient::login(QString email, QString password) {
    const OrderedJson payload = OrderedJson::object({{"email", email}, {"password", password}});
    co_return co_await _sessionRequest(QStringLiteral("/api/v1/auth/login"),
                                       payload.toJson());
}

// The parameters run email, name, password, but the body is written email, password, name. All
// three are QString, so swapped arguments would compile unnoticed.
QCoro::Task<AuthSession> AuthApiClient::registerAccount(QString email, QString name, QString password) {
    const OrderedJson payload = OrderedJson::object({{"email", email}, {"password", password}, {"name", name}});
    co_return co_await _sessionRequest(
        QStringLiteral("/api/v1/auth/register"),
        payload.toJson());
}

// The returned data is dropped: normal completion means the service accepted the request, and a
// refusal shows only as an exception.
QCoro::Task<> AuthApiClient::requestEmailCode(QString email) {
    const OrderedJson payload = OrderedJson::object({{"email", email}});
    co_await _post(QStringLiteral("/api/v1/auth/email-code/request"), payload);
}

QCoro::Task<AuthSession> AuthApiClient::loginWithEmailCode(QString email, QString code) {
    const OrderedJson payload = OrderedJson::object({{"email", email}, {"code", code}});
    co_return co_await _sessionRequest(QStringLiteral("/api/v1/auth/email-code/login"),
                                       payload.toJson());
}

QCoro::Task<> AuthApiClient::requestPhoneCode(QString phone) {
    const OrderedJson payload = OrderedJson::object({{"phone", phone}});
    co_await _post(QStringLiteral("/api/v1/auth/phone/request"), payload);
}

QCoro::Task<AuthSession> AuthApiClient::loginWithPhoneCode(QString phone, QString code) {
    const OrderedJson payload = OrderedJson::object({{"phone", phone}, {"code", code}});
    co_return co_await _sessionRequest(QStringLiteral("/api/v1/auth/phone/login"),
                                       payload.toJson());
}

QCoro::Task<> AuthApiClient::requestPasswordReset(QString email) {
    const OrderedJson payload = OrderedJson::object({{"email", email}});
    co_await _post(QStringLiteral("/api/v1/auth/password-reset/request"), payload);
}

// challengeToken is the one carried by MfaChallengeException. The answer goes straight to
// _signedInSession, so a success here must bring a token and mfaRequired is not looked at again.
QCoro::Task<AuthSession> AuthApiClient::verifyMfa(QString challengeToken, QString code) {
    const OrderedJson payload = OrderedJson::object({{"challengeToken", challengeToken}, {"code", code}});
    const QJsonObject data = co_await _post(QStringLiteral("/api/v1/auth/mfa/verify"),
                                            payload);
    co_return _signedInSession(data);
}

// The challengeId in the result has to be kept and handed to passkeyLoginVerify with the
// authenticator's credential. It is optional, so the caller must check that it is there.
QCoro::Task<PasskeyOptions> AuthApiClient::passkeyLoginOptions(QString email) {
    const OrderedJson payload = OrderedJson::object({{"email", email}});
    const QJsonObject data =
        co_await _post(QStringLiteral("/api/v1/auth/passkey/login/options"), payload);
    co_return _passkeyOptions(data, true);
}

QCoro::Task<AuthSession> AuthApiClient::passkeyLoginVerify(QString challengeId, QJsonObject credential) {
    const OrderedJson payload = OrderedJson::object({{"challengeId", challengeId}, {"credential", OrderedJson::from(credential)}});
    const QJsonObject data = co_await _post(
        QStringLiteral("/api/v1/auth/passkey/login/verify"),
        payload);
    co_return _signedInSession(data);
}

// --- The signed-in account ---

QCoro::Task<AuthSession> AuthApiClient::me(QString token) {
    // The token is copied into the request, not moved, because the session below needs it again. A
    // token in the answer itself is not read.
    const QJsonObject data = co_await _request("GET", QStringLiteral("/api/v1/auth/me"), std::nullopt, token);
    co_return _session(data, token);
}

QCoro::Task<> AuthApiClient::logout(QString token) {
    const OrderedJson payload = OrderedJson::object({});
    co_await _post(QStringLiteral("/api/v1/auth/logout"), payload, token);
}

QCoro::Task<MfaSetup> AuthApiClient::startMfaSetup(QString token) {
    const OrderedJson payload = OrderedJson::object({});
    const QJsonObject data = co_await _post(QStringLiteral("/api/v1/auth/mfa/setup"), payload, token);
    MfaSetup setup{json::textOr(data, QLatin1StringView("secret")), json::textOr(data, QLatin1StringView("otpauthUri")),
                   {}};
    // The codes keep the service's order, and a missing or null list leaves recoveryCodes empty.
    for (const QJsonValue &code : json::listOrEmpty(data, QLatin1StringView("recoveryCodes"))) {
        setup.recoveryCodes.append(json::textForm(code));
    }
    co_return setup;
}

QCoro::Task<> AuthApiClient::confirmMfa(QString token, QString code) {
    const OrderedJson payload = OrderedJson::object({{"code", code}});
    co_await _post(QStringLiteral("/api/v1/auth/mfa/confirm"), payload, token);
}

QCoro::Task<> AuthApiClient::disableMfa(QString token, QString code) {
    const OrderedJson payload = OrderedJson::object({{"code", code}});
    co_await _post(QStringLiteral("/api/v1/auth/mfa/disable"), payload, token);
}

// Elements that are not objects are skipped, but an id of the wrong type throws and loses the
// whole list. A missing id becomes 0.
QCoro::Task<QList<PasskeyInfo>> AuthApiClient::listPasskeys(QString token) {
    const QJsonObject data = co_await _request("GET", QStringLiteral("/api/v1/auth/passkeys"), std::nullopt, token);
    QList<PasskeyInfo> passkeys;
    for (const QJsonValue &element : json::listOrEmpty(data, QLatin1StringView("items"))) {
        if (!element.isObject()) {
            continue;
        }
        const QJsonObject item = element.toObject();
        const auto createdAt = IsoDateTime::parse(json::textOr(item, QLatin1StringView("createdAt")));
        passkeys.append(PasskeyInfo{
            .id = integerOrZero(item, QLatin1StringView("id")),
            .name = json::textOr(item, QLatin1StringView("name"), QStringLiteral("Passkey")),
            // Without a readable time none is made up: the passkey is shown without a date.
            .createdAt = createdAt ? createdAt->dateTime : QDateTime(),
        });
    }
    co_return passkeys;
}

// Deletion is a POST to its own path, since _request sends nothing but GET and POST. The id is an
// integer, so it needs no escaping in the path.
QCoro::Task<> AuthApiClient::deletePasskey(QString token, qint64 id) {
    const OrderedJson payload = OrderedJson::object({});
    co_await _post(QStringLiteral("/api/v1/auth/passkeys/%1/delete").arg(id), payload, token);
}

QCoro::Task<PasskeyOptions> AuthApiClient::passkeyRegisterOptions(QString token) {
    const OrderedJson payload = OrderedJson::object({});
    const QJsonObject data =
        co_await _post(QStringLiteral("/api/v1/auth/passkey/register/options"), payload, token);
    co_return _passkeyOptions(data, false);
}

QCoro::Task<> AuthApiClient::passkeyRegisterVerify(QString token, QJsonObject credential) {
    const OrderedJson payload = OrderedJson::object({{"credential", OrderedJson::from(credential)}});
    co_await _post(QStringLiteral("/api/v1/auth/passkey/register/verify"),
                   payload, token);
}

// --- Synchronisation and push ---

QCoro::Task<SyncLibrary> AuthApiClient::sync(QStringList bookmarks, QList<HistoryEntry> history, QString token) {
    const OrderedJson payload = syncBody(bookmarks, history);
    const QJsonObject data = co_await _post(QStringLiteral("/api/v1/sync"), payload, token);
    // Here data is the library itself, whereas the sign-in answers hold it one level down under
    // "library".
    co_return SyncLibrary::fromJson(data);
}

QCoro::Task<> AuthApiClient::updateBookmark(QString articleId, bool added, QString token) {
    const OrderedJson payload = OrderedJson::object({{"articleId", articleId}, {"action", added ? "add" : "remove"}});
    co_await _post(QStringLiteral("/api/v1/sync/bookmarks"),
                   payload, token);
}

// Shares its path with deleteHistory; the body tells them apart, with readAt for a read and
// deleted set to true for a removal.
QCoro::Task<> AuthApiClient::updateHistory(QString id, IsoDateTime readAt, QString token) {
    const OrderedJson payload = OrderedJson::object({{"id", id}, {"readAt", readAt.toString()}});
    co_await _post(QStringLiteral("/api/v1/sync/history"),
                   payload, token);
}

QCoro::Task<> AuthApiClient::deleteHistory(QString id, QString token) {
    const OrderedJson payload = OrderedJson::object({{"id", id}, {"deleted", true}});
    co_await _post(QStringLiteral("/api/v1/sync/history"), payload,
                   token);
}

// Five QString parameters in a row, so their order matters. pushToken is the device's token and
// goes into the body as "token"; the last parameter is the account's token and goes into the
// Authorization header.
QCoro::Task<> AuthApiClient::registerPushDevice(QString language, QString platform, QString provider,
                                                QString pushToken, QString token) {
    const OrderedJson payload = OrderedJson::object({{"platform", platform}, {"token", pushToken}, {"provider", provider}, {"language", language}});
    co_await _post(
        QStringLiteral("/api/v1/push/devices"),
        payload,
        token);
}

} // namespace quorvane
