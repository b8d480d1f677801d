#include "core/services/passkey_service.h"

#include <QDebug>
#include <QJsonObject>

namespace quorvane {

PasskeyService::PasskeyService(AuthApiClient &authApi, AuthenticatorFactory makeAuthenticator, QString relyingPartyDomain,
                               Texts texts)
    : _authApi(authApi), _makeAuthenticator(std::move(makeAuthenticator)), _domain(std::move(relyingPartyDomain)),
      _texts(std::move(texts)) {}

bool PasskeyService::isOwnRelyingParty(const QString &rpId, const QString &domain) {
    const QString id = rpId.toLower();
    const QString own = domain.toLower();
    if (own.isEmpty() || id.isEmpty()) {
        return false;
    }
    return id == own || (id.endsWith(u'.' + own) && !id.startsWith(u'.') && !id.contains(QStringLiteral("..")));
}

platform::PasskeyAuthenticator &PasskeyService::_passkeys() {
    if (!_authenticator) {
        if (!_makeAuthenticator) {
            throw platform::PasskeyException(platform::PasskeyFailure::NoAuthenticator,
                                             _texts ? _texts(QStringLiteral("passkeyNoKey")) : QString());
        }
        _authenticator = _makeAuthenticator();
    }
    return *_authenticator;
}

void PasskeyService::_checkRelyingParty(const QJsonValue &rpId) const {
    if (rpId.isUndefined() || rpId.isNull()) {
        return; // the authenticator takes the product's own domain
    }
    if (rpId.isString() && isOwnRelyingParty(rpId.toString(), _domain)) {
        return;
    }
    qWarning().noquote() << "Passkey options for a foreign relying party were refused:"
                         << rpId.toVariant().toString();
    throw AuthException(_texts ? _texts(QStringLiteral("passkeyForeignSite")) : QStringLiteral("passkeyForeignSite"), 0);
}

QCoro::Task<> PasskeyService::registerPasskey(QString token) {
    const PasskeyOptions options = co_await _authApi.passkeyRegisterOptions(token);
    _checkRelyingParty(options.publicKey.value(QStringLiteral("rp")).toObject().value(QStringLiteral("id")));
    const QJsonObject credential = co_await _passkeys().registerCredential(options.publicKey);
    co_await _authApi.passkeyRegisterVerify(token, credential);
}

QCoro::Task<AuthSession> PasskeyService::login(QString email) {
    const PasskeyOptions options = co_await _authApi.passkeyLoginOptions(email);
    if (!options.challengeId) {
        throw AuthException(QStringLiteral("Passkey 登录挑战缺失"), 0);
    }
    _checkRelyingParty(options.publicKey.value(QStringLiteral("rpId")));
    const QJsonObject credential = co_await _passkeys().authenticate(options.publicKey);
    co_return co_await _authApi.passkeyLoginVerify(*options.challengeId, credential);
}

} // namespace quorvane
