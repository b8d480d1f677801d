#pragma once

#include "core/services/auth_api.h"
#include "core/services/passkey_ceremony.h"
#include "platform/passkeys/passkey_authenticator.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <memory>

namespace quorvane {

// The passkey ceremonies of Web Authentication between the account service and the system's
// authenticator. The service's options go to the authenticator as they are, and its answer goes back as
// it is; the one thing checked on the way is the relying party: options naming a site other than the
// product's own domain are refused before the authenticator is touched, so a hostile or intercepted
// answer cannot obtain a credential for another site.
//
// The authenticator is made on first use and kept. Its failures (PasskeyException: cancelled, no key,
// …) reach the caller unchanged, as do the account service's; nothing is retried.
class PasskeyService final : public PasskeyCeremony {
public:
    using AuthenticatorFactory = std::function<std::unique_ptr<platform::PasskeyAuthenticator>()>;
    // Gives the interface text of a translation key, in the reader's language of the moment.
    using Texts = std::function<QString(const QString &key)>;

    // `relyingPartyDomain`: the product's own domain; options may name it or a subdomain of it.
    PasskeyService(AuthApiClient &authApi, AuthenticatorFactory makeAuthenticator, QString relyingPartyDomain,
                   Texts texts);

    QCoro::Task<> registerPasskey(QString token) override;
    QCoro::Task<AuthSession> login(QString email) override;

    // Whether `rpId` is `domain` itself or a name under it (compared without case).
    static bool isOwnRelyingParty(const QString &rpId, const QString &domain);

private:
    platform::PasskeyAuthenticator &_passkeys();
    // Throws AuthException (status 0) when the options name a foreign relying party; none named is the
    // product's own.
    void _checkRelyingParty(const QJsonValue &rpId) const;

    AuthApiClient &_authApi;
    AuthenticatorFactory _makeAuthenticator;
    QString _domain;
    Texts _texts;
    std::unique_ptr<platform::PasskeyAuthenticator> _authenticator;
};

} // namespace quorvane
