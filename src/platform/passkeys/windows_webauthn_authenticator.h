#pragma once

// Windows only; not part of the Linux build. A Windows build of the reader adds this file pair to
// quorvane_platform, links webauthn.lib, and makes this authenticator where Linux makes the
// security-key one (app/passkey_setup.cpp).

#include "platform/passkeys/passkey_authenticator.h"

#include <QString>

#include <functional>

namespace quorvane::platform {

// The system's WebAuthn API (webauthn.dll): Windows Hello, security keys and phones, each with the
// system's own dialog over `window`. The blocking calls run on the thread pool; the options and answers
// go through the same conversions as the security-key authenticator.
class WindowsWebAuthnAuthenticator final : public PasskeyAuthenticator {
public:
    // `window`: the top-level window's handle (HWND) the system dialog is shown over.
    WindowsWebAuthnAuthenticator(void *window, QString defaultRpId, std::function<QString(PasskeyFailure)> failureText);

    QCoro::Task<QJsonObject> registerCredential(QJsonObject options) override;
    QCoro::Task<QJsonObject> authenticate(QJsonObject options) override;

private:
    [[noreturn]] void _fail(PasskeyFailure failure) const;

    void *_window;
    QString _defaultRpId;
    std::function<QString(PasskeyFailure)> _failureText;
};

} // namespace quorvane::platform
