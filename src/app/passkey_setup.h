#pragma once

#include <QPointer>

namespace quorvane {
class AppState;
}

namespace quorvane::ui {
class OverlayHost;
class UiContext;
} // namespace quorvane::ui

namespace quorvane::app {

// Hands the state its passkey ceremony for this system: on Linux, FIDO2 security keys, whose PIN is
// asked with the application's own dialog over the window of `overlays`; failures are worded in the
// reader's language of the moment. Relying parties outside the build's passkey domain are refused.
void installPasskeys(AppState &state, QPointer<ui::OverlayHost> overlays, ui::UiContext *context);

} // namespace quorvane::app
