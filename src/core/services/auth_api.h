#pragma once

#include "core/models/iso_date_time.h"
#include "core/services/account_models.h"
#include "core/services/ordered_json.h"
#include "core/services/service_endpoint.h"
#include "platform/clock.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace quorvane {

#include "core/services/ordered_json.h"

// A refusal of the account service (its message and the HTTP status), or one found locally (status 0).
class AuthException : public std::runtime_error {
public:
    AuthException(const QString &message, int statusCode)
        : std::runtime_error(message.toStdString()), _message(message), _statusCode(statusCode) {}
    const QString &message() const { return _message; }
    int statusCode() const { return _statusCode; }

private:
    QString _message;
    int _statusCode;
};

// A sign-in that needs the second factor: verifyMfa with this challenge and the reader's code finishes it.
class MfaChallengeException : public std::runtime_error {
public:
    explicit MfaChallengeException(QString challengeToken)
        : std::runtime_error("需要两步验证"), _challengeToken(std::move(challengeToken)) {}
    const QString &challengeToken() const { return _challengeToken; }
    // The text shown for it, whatever the challenge.
    QString message() const { return QStringLiteral("需要两步验证"); }

private:
    QString _challengeToken;
};

// The account service: sign-in in its several forms, registration and password reset, the signed-in
// account, the second factor, passkeys, the library's synchronisation and push devices.
//
// Every call has the client's time-out (10 s in the application). Refusals throw AuthException (or
// MfaChallengeException for a sign-in that needs the second factor); a body that is not JSON, a value
// of the wrong type, a transport failure and the time-out come through unwrapped as JsonParseException,
// JsonTypeException and platform::HttpTransportException. Values go out as given: nothing is trimmed.
class AuthApiClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10000};

    AuthApiClient(QString baseAddress, std::chrono::milliseconds timeout,
                  std::unique_ptr<platform::HttpTransport> http,
                  std::shared_ptr<const platform::Clock> clock = std::make_shared<platform::SystemClock>());

    // --- Sign-in and registration (no token) ---
    QCoro::Task<AuthSession> login(QString email, QString password);
    QCoro::Task<AuthSession> registerAccount(QString email, QString name, QString password);
    QCoro::Task<> requestEmailCode(QString email);
    QCoro::Task<AuthSession> loginWithEmailCode(QString email, QString code);
    QCoro::Task<> requestPhoneCode(QString phone);
    QCoro::Task<AuthSession> loginWithPhoneCode(QString phone, QString code);
    QCoro::Task<> requestPasswordReset(QString email);
    QCoro::Task<AuthSession> verifyMfa(QString challengeToken, QString code);
    QCoro::Task<PasskeyOptions> passkeyLoginOptions(QString email);
    QCoro::Task<AuthSession> passkeyLoginVerify(QString challengeId, QJsonObject credential);

    // --- The signed-in account ---
    // The account and library of `token`; the session carries that token.
    QCoro::Task<AuthSession> me(QString token);
    QCoro::Task<> logout(QString token);
    QCoro::Task<MfaSetup> startMfaSetup(QString token);
    QCoro::Task<> confirmMfa(QString token, QString code);
    QCoro::Task<> disableMfa(QString token, QString code);
    QCoro::Task<QList<PasskeyInfo>> listPasskeys(QString token);
    QCoro::Task<> deletePasskey(QString token, qint64 id);
    QCoro::Task<PasskeyOptions> passkeyRegisterOptions(QString token);
    QCoro::Task<> passkeyRegisterVerify(QString token, QJsonObject credential);

    // --- Synchronisation and push ---
    // Replaces the server's bookmarks by `bookmarks` (in order) and sends `history` in list order.
    QCoro::Task<SyncLibrary> sync(QStringList bookmarks, QList<HistoryEntry> history, QString token);
    QCoro::Task<> updateBookmark(QString articleId, bool added, QString token);
    QCoro::Task<> updateHistory(QString id, IsoDateTime readAt, QString token);
    QCoro::Task<> deleteHistory(QString id, QString token);
    QCoro::Task<> registerPushDevice(QString language, QString platform, QString provider, QString pushToken,
                                     QString token);

    const ServiceEndpoint &endpoint() const { return _endpoint; }

private:
    // The one place that talks to the service: the envelope's `data` as an object (empty for null).
    QCoro::Task<QJsonObject> _request(QByteArray method, QString path, std::optional<QByteArray> body,
                                      std::optional<QString> token);
    QCoro::Task<QJsonObject> _post(QString path, OrderedJson body, std::optional<QString> token = {});
    // A sign-in: the second-factor test, then the session.
    QCoro::Task<AuthSession> _sessionRequest(QString path, QByteArray body);
    static AuthSession _session(const QJsonObject &data, QString token);
    static AuthSession _signedInSession(const QJsonObject &data);
    static AccountProfile _profile(const QJsonValue &user);
    static PasskeyOptions _passkeyOptions(const QJsonObject &data, bool withChallenge);

    ServiceEndpoint _endpoint;
    std::shared_ptr<const platform::Clock> _clock;
};

} // namespace quorvane
