#include "app/passkey_setup.h"

#include "core/services/api_config.h"
#include "core/services/passkey_service.h"
#include "core/state/app_state.h"
#include "ui/overlays/overlay_host.h"
#include "ui/widgets/dialogs/security_key_pin_dialog.h"

#ifndef _WIN32
#include "platform/passkeys/fido2_authenticator.h"
#endif

namespace quorvane::app {

namespace {

QString failureKey(platform::PasskeyFailure failure) {
    switch (failure) {
    case platform::PasskeyFailure::NoAuthenticator:
        return QStringLiteral("passkeyNoKey");
    case platform::PasskeyFailure::Cancelled:
        return QStringLiteral("passkeyCancelled");
    case platform::PasskeyFailure::NotAllowed:
        return QStringLiteral("passkeyNotAllowed");
    case platform::PasskeyFailure::InvalidOptions:
        return QStringLiteral("passkeyBadOptions");
    case platform::PasskeyFailure::Failed:
        break;
    }
    return QStringLiteral("passkeyKeyFailed");
}

} // namespace

void installPasskeys(AppState &state, QPointer<ui::OverlayHost> overlays, ui::UiContext *context) {
    AppState *states = &state;
    const QString domain = ApiConfig::passkeyDomain();
    PasskeyService::AuthenticatorFactory makeAuthenticator;
#ifndef _WIN32
    makeAuthenticator = [states, overlays, context, domain]() -> std::unique_ptr<platform::PasskeyAuthenticator> {
        platform::SecurityKeyPrompts prompts{
            .askPin = [states, overlays, context](bool retry) {
                return ui::askSecurityKeyPin(overlays, context, states->l10n(), retry);
            },
            .failureText = [states](platform::PasskeyFailure failure) { return states->l10n().t(failureKey(failure)); },
        };
        return std::make_unique<platform::SecurityKeyAuthenticator>(domain, std::move(prompts));
    };
#endif
    state.setPasskeys(std::make_unique<PasskeyService>(state.authApi(), std::move(makeAuthenticator), domain,
                                                       [states](const QString &key) { return states->l10n().t(key); }));
}

} // namespace quorvane::app
