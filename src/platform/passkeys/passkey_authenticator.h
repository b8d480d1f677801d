#pragma once

#include <QJsonObject>
#include <QString>

#include <QCoroTask>

#include <stdexcept>

namespace quorvane::platform {

// Why an authenticator gave up. The message that comes with it is already in the reader's language.
enum class PasskeyFailure {
    NoAuthenticator, // no security key connected, or the system offers no authenticator
    Cancelled,       // the reader cancelled (the PIN prompt, or the system's own dialog)
    NotAllowed,      // timed out, or no passkey of this account on the key
    InvalidOptions,  // the service's options cannot be read
    Failed,          // the authenticator refused for another reason
};

class PasskeyException : public std::runtime_error {
public:
    PasskeyException(PasskeyFailure failure, const QString &message)
        : std::runtime_error(message.toStdString()), _failure(failure), _message(message) {}
    PasskeyFailure failure() const { return _failure; }
    const QString &message() const { return _message; }

private:
    PasskeyFailure _failure;
    QString _message;
};

// The system's passkey authenticator. Both ceremonies take the service's options in their WebAuthn JSON
// form (base64url members) and answer the credential in the same form; failures are PasskeyException.
class PasskeyAuthenticator {
public:
    virtual ~PasskeyAuthenticator() = default;
    // `options`: PublicKeyCredentialCreationOptions (rp, user, challenge, pubKeyCredParams, …); the answer:
    // {id, rawId, type, response: {clientDataJSON, attestationObject, transports}, clientExtensionResults}.
    virtual QCoro::Task<QJsonObject> registerCredential(QJsonObject options) = 0;
    // `options`: PublicKeyCredentialRequestOptions (challenge, rpId, allowCredentials, …); the answer:
    // {id, rawId, type, response: {clientDataJSON, authenticatorData, signature, userHandle}, …}.
    virtual QCoro::Task<QJsonObject> authenticate(QJsonObject options) = 0;
};

} // namespace quorvane::platform
