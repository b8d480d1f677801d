#pragma once

#include "platform/passkeys/passkey_authenticator.h"
#include "platform/passkeys/webauthn_ctap.h"

#include <QString>

#include <functional>
#include <optional>

namespace quorvane::platform {

class Fido2Library;

// What the security-key authenticator asks of the application.
struct SecurityKeyPrompts {
    // Asks for the key's PIN with a dialog of the application's own; none when the reader cancels.
    // `retry` is true after the key refused a PIN.
    std::function<QCoro::Task<std::optional<QString>>(bool retry)> askPin;
    // The reader-facing text of a failure, in the interface language.
    std::function<QString(PasskeyFailure)> failureText;
};

// FIDO2 security keys through libfido2 (opened at run time), for systems without a platform authenticator (Linux): the
// ceremony runs on the first key found, asking for its PIN when it has one. The key's blocking calls
// run on the thread pool with copies of the request; the event loop never waits for a touch.
class SecurityKeyAuthenticator final : public PasskeyAuthenticator {
public:
    // Gives libfido2 once it is needed, or null when it cannot be loaded. Called on the thread pool.
    using LibraryLoader = const Fido2Library *(*)();

    // `defaultRpId`: the relying party when the options name none. `loadLibrary`: none for the system's
    // libfido2, loaded at the first ceremony rather than at start; without it every ceremony fails as if
    // no key were plugged in.
    SecurityKeyAuthenticator(QString defaultRpId, SecurityKeyPrompts prompts, LibraryLoader loadLibrary = nullptr);

    QCoro::Task<QJsonObject> registerCredential(QJsonObject options) override;
    QCoro::Task<QJsonObject> authenticate(QJsonObject options) override;

    // The failure a libfido2 error code stands for.
    static PasskeyFailure failureFor(int fidoError);

    // A key's time to wait for a touch when the options give none.
    static constexpr int kDefaultTimeoutMs = 60000;

private:
    [[noreturn]] void _fail(PasskeyFailure failure) const;
    // The PIN to use next: asked for when needed; throws Cancelled when the reader cancels.
    QCoro::Task<std::optional<QByteArray>> _askPin(bool retry);

    QString _defaultRpId;
    SecurityKeyPrompts _prompts;
    LibraryLoader _loadLibrary;
};

} // namespace quorvane::platform
