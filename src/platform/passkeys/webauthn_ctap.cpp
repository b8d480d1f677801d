/*
 * Turns a service's WebAuthn JSON options into plain requests for a security key, and what the key
 * made or signed back into WebAuthn JSON. The option readers throw OptionsError for a member they
 * cannot accept, so a caller gets a whole request or none. In between, the client data is to be
 * built once: its hash goes to the key and the same bytes go into the response, because the
 * signature covers that hash. No state is kept between calls.
 */
#include "platform/passkeys/webauthn_ctap.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace quorvane::platform::webauthn {

namespace {

// Writes the start of a CBOR item: the major type in the top three bits, then the length in the
// shortest of the forms below, most significant byte first. For example, major 2 with length 300
// gives 59 01 2c: 0x40 | 25, then 300 as two bytes.
QByteArray cborHead(quint8 major, quint64 length) {
    QByteArray head;
    const quint8 type = quint8(major << 5);
    if (length < 24) {
        head.append(char(type | length));
    } else if (length <= 0xff) {
        head.append(char(type | 24));
        head.append(char(length));
    } else if (length <= 0xffff) {
        head.append(char(type | 25));
        for (int shift = 8; shift >= 0; shift -= 8) {
            head.append(char((length >> shift) & 0xff));
        }
    } else {
        head.append(char(type | 26));
        for (int shift = 24; shift >= 0; shift -= 8) {
            head.append(char((length >> shift) & 0xff));
        }
    }
    return head;
}

// The length counts UTF-8 bytes, not characters, so the text is encoded before it is measured.
QByteArray cborText(const QString &text) {
    const QByteArray utf8 = text.toUtf8();
    return cborHead(3, quint64(utf8.size())) + utf8;
}

QByteArray cborBytes(const QByteArray &bytes) { return cborHead(2, quint64(bytes.size())) + bytes; }

// A missing member, a null and a non-string all fail as missing; a value that decodes to no bytes
// fails like a malformed one. `what` only names the member in the error.
QByteArray requiredBinary(const QJsonObject &object, const QString &key, const char *what) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) {
        throw OptionsError(std::string(what) + " is missing");
    }
    const std::optional<QByteArray> bytes = fromBase64Url(value.toString());
    if (!bytes || bytes->isEmpty()) {
        throw OptionsError(std::string(what) + " is not base64url");
    }
    return *bytes;
}

// An absent or null list reads as empty, but one bad entry fails the whole list instead of being
// skipped. An entry that is no object becomes an empty one and so fails for its missing id.
QList<QByteArray> credentialIds(const QJsonValue &list, const char *what) {
    QList<QByteArray> ids;
    if (list.isUndefined() || list.isNull()) {
        return ids;
    }
    if (!list.isArray()) {
        throw OptionsError(std::string(what) + " is not a list");
    }
    for (const QJsonValue &entry : list.toArray()) {
        ids.append(requiredBinary(entry.toObject(), QStringLiteral("id"), what));
    }
    return ids;
}

UserVerification userVerification(const QJsonValue &value) {
    const QString text = value.toString();
    if (text == u"required") {
        return UserVerification::Required;
    }
    if (text == u"discouraged") {
        return UserVerification::Discouraged;
    }
    return UserVerification::Preferred; // the WebAuthn default, also for unknown values
}

// Gives 0 for a missing, non-numeric, non-positive or day-long and longer value, which stands for
// no timeout given. The upper bound, 86,400,000 ms, also keeps the conversion within int.
int timeout(const QJsonValue &value) {
    const double ms = value.toDouble(0);
    return ms > 0 && ms < 24.0 * 3600 * 1000 ? int(ms) : 0;
}

// Only an absent or null id falls back; an empty string is an error.
QString rpIdOr(const QJsonValue &value, const QString &fallback) {
    if (value.isUndefined() || value.isNull()) {
        return fallback;
    }
    if (!value.isString() || value.toString().isEmpty()) {
        throw OptionsError("the relying party id is not a name");
    }
    return value.toString();
}

} // namespace

bool isSupportedAlgorithm(int cose) { return cose == -7 || cose == -8 || cose == -35 || cose == -257; }

QString base64Url(const QByteArray &bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<QByteArray> fromBase64Url(const QString &text) {
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64UrlEncoding |
                                                                             QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.contains(u'+') || text.contains(u'/')) {
        return std::nullopt;
    }
    return decoded.decoded;
}

CredentialRequest readCreationOptions(const QJsonObject &options, const QString &defaultRpId) {
    CredentialRequest request;
    request.challenge = requiredBinary(options, QStringLiteral("challenge"), "challenge");
    const QJsonObject rp = options.value(QStringLiteral("rp")).toObject();
    request.rpId = rpIdOr(rp.value(QStringLiteral("id")), defaultRpId);
    request.rpName = rp.value(QStringLiteral("name")).toString(request.rpId);

    const QJsonObject user = options.value(QStringLiteral("user")).toObject();
    request.userId = requiredBinary(user, QStringLiteral("id"), "user.id");
    // The limit applies to the decoded bytes, not to the longer base64url text.
    if (request.userId.size() > 64) {
        throw OptionsError("user.id is longer than 64 bytes");
    }
    request.userName = user.value(QStringLiteral("name")).toString();
    request.userDisplayName = user.value(QStringLiteral("displayName")).toString(request.userName);

    const QJsonArray params = options.value(QStringLiteral("pubKeyCredParams")).toArray();
    std::optional<int> chosen;
    // The service's order decides: with -37, -257, -7 the first supported entry, -257, is taken.
    // An `alg` that is no integer reads as 0, which is not supported.
    for (const QJsonValue &param : params) {
        const QJsonObject entry = param.toObject();
        const int alg = entry.value(QStringLiteral("alg")).toInt(0);
        if (entry.value(QStringLiteral("type")).toString() == u"public-key" && isSupportedAlgorithm(alg)) {
            chosen = alg;
            break;
        }
    }
    // A missing or empty list gets the default, -7. A list whose entries are all unusable does
    // not, and throws below.
    if (!chosen && params.isEmpty()) {
        chosen = kDefaultAlgorithms[0];
    }
    if (!chosen) {
        throw OptionsError("no algorithm a security key can make");
    }
    request.algorithm = *chosen;

    request.excludeIds = credentialIds(options.value(QStringLiteral("excludeCredentials")), "excludeCredentials");
    const QJsonObject selection = options.value(QStringLiteral("authenticatorSelection")).toObject();
    const QString residentKey = selection.value(QStringLiteral("residentKey")).toString();
    // `residentKey` wins when present: "discouraged" gives false even if `requireResidentKey` is
    // true. The older boolean counts only when the string is missing or empty.
    request.residentKey = residentKey == u"required" || residentKey == u"preferred" ||
                          (residentKey.isEmpty() && selection.value(QStringLiteral("requireResidentKey")).toBool());
    request.userVerification = userVerification(selection.value(QStringLiteral("userVerification")));
    request.timeoutMs = timeout(options.value(QStringLiteral("timeout")));
    return request;
}

AssertionRequest readRequestOptions(const QJsonObject &options, const QString &defaultRpId) {
    AssertionRequest request;
    request.challenge = requiredBinary(options, QStringLiteral("challenge"), "challenge");
    request.rpId = rpIdOr(options.value(QStringLiteral("rpId")), defaultRpId);
    // An absent list and an empty one look the same to the caller: no credential is named.
    request.allowIds = credentialIds(options.value(QStringLiteral("allowCredentials")), "allowCredentials");
    request.userVerification = userVerification(options.value(QStringLiteral("userVerification")));
    request.timeoutMs = timeout(options.value(QStringLiteral("timeout")));
    return request;
}

QByteArray clientDataJson(const QString &type, const QByteArray &challenge, const QString &origin) {
    // Written member by member: the bytes are what the key signs, so their order is fixed here.
    const auto quoted = [](const QString &text) {
        // Wrapping the text in an array lets QJsonDocument do the escaping. Compact output has no
        // whitespace, so cutting one byte from each end of ["abc"] leaves "abc" with its quotes.
        QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        return json.mid(1, json.size() - 2);
    };
    // The challenge is encoded again from its bytes, so it comes out unpadded even if the service
    // sent padding.
    return "{\"type\":" + quoted(type) + ",\"challenge\":" + quoted(base64Url(challenge)) +
           ",\"origin\":" + quoted(origin) + ",\"crossOrigin\":false}";
}

// Takes the finished bytes instead of a JSON object, since serialising again could change them and
// with them the hash.
QByteArray clientDataHash(const QByteArray &clientData) {
    return QCryptographicHash::hash(clientData, QCryptographicHash::Sha256);
}

QString originFor(const QString &rpId) { return QStringLiteral("https://") + rpId; }

QByteArray attestationObject(const MadeCredential &credential) {
    // Canonical CBOR orders map keys by length first: "fmt", "attStmt", "authData".
    QByteArray object = cborHead(5, 3);
    object += cborText(QStringLiteral("fmt")) + cborText(credential.format);
    // The statement is already CBOR and goes in as it is, while the format and authenticator data
    // still need their heads. An empty one becomes the single byte a0, an empty map; without it
    // the next key would be read as this key's value.
    object += cborText(QStringLiteral("attStmt")) + (credential.attStmt.isEmpty() ? cborHead(5, 0) : credential.attStmt);
    object += cborText(QStringLiteral("authData")) + cborBytes(credential.authData);
    return object;
}

// Unwraps one byte string: 58 03 01 02 03 has major type 2 and info 24, so one length byte
// follows, giving length 3 and the content 01 02 03. A lone 40 gives an empty array, which is
// distinct from none.
std::optional<QByteArray> cborByteString(const QByteArray &cbor) {
    if (cbor.isEmpty() || (quint8(cbor[0]) >> 5) != 2) {
        return std::nullopt;
    }
    const quint8 info = quint8(cbor[0]) & 0x1f;
    qsizetype offset = 1;
    quint64 length = 0;
    if (info < 24) {
        length = info;
    } else if (info <= 27) {
        // Info 24, 25, 26 and 27 mean 1, 2, 4 and 8 length bytes. The size is checked before they
        // are read, and eight bytes just fill `length`.
        const qsizetype width = qsizetype(1) << (info - 24);
        if (cbor.size() < 1 + width) {
            return std::nullopt;
        }
        for (qsizetype i = 0; i < width; ++i) {
            length = (length << 8) | quint8(cbor[1 + i]);
        }
        offset += width;
    } else {
        return std::nullopt; // indefinite lengths are never sent by a key
    }
    // Comparing with the bytes left rejects both cut-off input and trailing bytes, and avoids
    // adding a huge claimed length to the offset.
    if (quint64(cbor.size() - offset) != length) {
        return std::nullopt;
    }
    return cbor.mid(offset);
}

// `clientData` must be the bytes whose hash the key was given, or the service's check of the
// signature fails. `id` and `rawId` carry the same text because JSON has no binary type.
QJsonObject registrationResponse(const MadeCredential &credential, const QByteArray &clientData) {
    const QString id = base64Url(credential.id);
    return QJsonObject{
        {"id", id},
        {"rawId", id},
        {"type", "public-key"},
        {"response", QJsonObject{{"clientDataJSON", base64Url(clientData)},
                                 {"attestationObject", base64Url(attestationObject(credential))},
                                 {"transports", QJsonArray{"usb"}}}},
        {"clientExtensionResults", QJsonObject{}},
    };
}

QJsonObject assertionResponse(const SignedAssertion &assertion, const QByteArray &clientData) {
    const QString id = base64Url(assertion.id);
    QJsonObject response{{"clientDataJSON", base64Url(clientData)},
                         {"authenticatorData", base64Url(assertion.authData)},
                         {"signature", base64Url(assertion.signature)}};
    // The member is present in either case, as JSON null when the key returned no handle.
    response.insert("userHandle", assertion.userHandle.isEmpty() ? QJsonValue() : QJsonValue(base64Url(assertion.userHandle)));
    return QJsonObject{
        {"id", id},
        {"rawId", id},
        {"type", "public-key"},
        {"response", response},
        {"clientExtensionResults", QJsonObject{}},
    };
}

} // namespace quorvane::platform::webauthn
