#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace quorvane::platform::webauthn {

// The service's options could not be read; the text says which member, for the console only.
class OptionsError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

enum class UserVerification { Discouraged, Preferred, Required };

// What a security key needs to make a credential, read from PublicKeyCredentialCreationOptions.
struct CredentialRequest {
    QByteArray challenge;
    QString rpId;
    QString rpName;
    QByteArray userId;
    QString userName;
    QString userDisplayName;
    int algorithm = -7;          // the first of the service's COSE algorithms a key can make
    QList<QByteArray> excludeIds; // credentials the key must not already hold
    bool residentKey = false;
    UserVerification userVerification = UserVerification::Preferred;
    int timeoutMs = 0;
};

// What a security key needs to sign in, read from PublicKeyCredentialRequestOptions.
struct AssertionRequest {
    QByteArray challenge;
    QString rpId;
    QList<QByteArray> allowIds;
    UserVerification userVerification = UserVerification::Preferred;
    int timeoutMs = 0;
};

// A credential the key made, in the key's own (CTAP) terms.
struct MadeCredential {
    QByteArray id;
    QString format;        // "packed", "fido-u2f", "none", …
    QByteArray authData;   // the raw authenticator data
    QByteArray attStmt;    // the attestation statement, CBOR-encoded
};

// An assertion the key signed.
struct SignedAssertion {
    QByteArray id;
    QByteArray authData;   // the raw authenticator data
    QByteArray signature;
    QByteArray userHandle; // empty when the key returned none
};

// The COSE algorithms a security key can be asked for, in the order a key is asked when the service
// lists none.
inline constexpr int kDefaultAlgorithms[] = {-7, -257};
bool isSupportedAlgorithm(int cose);

// base64url without padding, the encoding of every binary member of the WebAuthn JSON forms.
QString base64Url(const QByteArray &bytes);
// Accepts padded and unpadded base64url; none for anything else.
std::optional<QByteArray> fromBase64Url(const QString &text);

// The options' members as a key needs them; `defaultRpId` stands in when the options name no
// relying party. Throws OptionsError for a missing or malformed member.
CredentialRequest readCreationOptions(const QJsonObject &options, const QString &defaultRpId);
AssertionRequest readRequestOptions(const QJsonObject &options, const QString &defaultRpId);

// The client data the key signs over (its SHA-256), as the exact bytes sent to the service.
// `type` is "webauthn.create" or "webauthn.get".
QByteArray clientDataJson(const QString &type, const QByteArray &challenge, const QString &origin);
QByteArray clientDataHash(const QByteArray &clientData);
// The origin a desktop client reports for a relying party.
QString originFor(const QString &rpId);

// The attestation object {fmt, attStmt, authData} in canonical CBOR. An empty statement encodes as {}.
QByteArray attestationObject(const MadeCredential &credential);
// The content of a CBOR byte string that fills `cbor` exactly; none for anything else.
std::optional<QByteArray> cborByteString(const QByteArray &cbor);

// The answers in their WebAuthn JSON form.
QJsonObject registrationResponse(const MadeCredential &credential, const QByteArray &clientData);
QJsonObject assertionResponse(const SignedAssertion &assertion, const QByteArray &clientData);

} // namespace quorvane::platform::webauthn
