// The passkey sheet over the shell of a signed-in reader: loading, empty, a list, and an error.

#include "screen_registry.h"
#include "canned_back_end.h"

#include "app/passkey_setup.h"
#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/profile/passkey_settings_sheet.h"
#include "ui/features/shell/main_shell.h"
#include "ui/overlays/overlay_host.h"
#include "ui/widgets/dialogs/security_key_pin_dialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace quorvane::tools {

namespace {

// Builds a main shell per screen and lets the event loop open a dialog over it once the shell has
// been handed back. For the sheet screens, canned answers are set first, then the shell is made,
// and a zero-delay timer starts a coroutine that signs in, installs the passkeys and shows the
// sheet. The canned list answer decides the state the sheet settles in, and a delayed step can
// drive it on to adding or deleting. The PIN screen needs none of this and asks for its dialog
// directly over the shell.
const QString kListPath = QStringLiteral("/api/v1/auth/passkeys");

QByteArray envelope(const QJsonObject &data) {
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// Has to run before openSheet signs in, since that request is answered from what is stored here.
void serveSignIn() {
    setCannedAnswer(QStringLiteral("/api/v1/auth/login"),
                    {200, envelope(QJsonObject{{"token", "screenshot"},
                                               {"user", QJsonObject{{"id", 1}, {"email", "reader@example.com"}, {"name", "Reader"}}}})});
}

// The third entry leaves out createdAt, so the list also has a row with no date to show.
QJsonArray threePasskeys() {
    return QJsonArray{QJsonObject{{"id", 1}, {"name", "MacBook Pro"}, {"createdAt", "2025-03-05T08:00:00Z"}},
                      QJsonObject{{"id", 2}, {"name", "YubiKey 5C NFC"}, {"createdAt", "2025-11-21T19:30:00Z"}},
                      QJsonObject{{"id", 3}, {"name", "Passkey"}}};
}

// What openSheet does once the list is in. With Nothing it starts no timer and leaves the sheet
// alone.
enum class Then { Nothing, Add, Delete };

// Signs in, then opens the sheet over `shell`; once its list has answered, tries to add a passkey or to
// delete the first one.
QCoro::Task<> openSheet(ui::ScreenServices services, QPointer<QWidget> shell, Then then) {
    co_await services.state->signIn(QStringLiteral("reader@example.com"), QStringLiteral("pw"));
    // The shell may be destroyed while the sign-in is awaited. The QPointer is null then, and the
    // coroutine ends before it touches the overlay host.
    if (!shell) {
        co_return;
    }
    app::installPasskeys(*services.state, ui::OverlayHost::of(shell), services.ui);
    if (then != Then::Nothing) {
        // Armed before the sheet is awaited below, because code after that co_await would wait for
        // it to finish. The 150 ms leave the canned list time to arrive, and with the shell as
        // context the call is dropped if the shell goes first.
        QTimer::singleShot(150, shell, [shell, then] {
            auto *sheet = shell->window()->findChild<ui::PasskeySettingsSheet *>();
            // A missing sheet, a list not yet loaded or an empty list ends the step without a
            // retry, and the sheet stays as it is.
            if (!sheet || !sheet->passkeys() || sheet->passkeys()->isEmpty()) {
                return;
            }
            if (then == Then::Add) {
                detach(sheet->add(), QStringLiteral("Screenshot: adding a passkey"));
            } else {
                detach(sheet->remove(sheet->passkeys()->constFirst()), QStringLiteral("Screenshot: deleting a passkey"));
            }
        });
    }
    co_await ui::showPasskeySettingsSheet(services, shell);
}

QWidget *shellWithSheet(ui::ScreenServices &s, CannedAnswer list, Then then = Then::Nothing) {
    serveSignIn();
    setCannedAnswer(kListPath, std::move(list));
    // Set whatever `then` is, so that Then::Add finds options waiting when it starts a
    // registration. The other steps need no branch here.
    setCannedAnswer(QStringLiteral("/api/v1/auth/passkey/register/options"),
                    {200, envelope(QJsonObject{{"publicKey", QJsonObject{{"challenge", "Y2hhbGxlbmdl"},
                                                                       {"rp", QJsonObject{{"id", "quorvane.com"}, {"name", "Quorvane"}}},
                                                                       {"user", QJsonObject{{"id", "dXNlcg"}, {"name", "reader"}}}}}})});
    auto *shell = new ui::MainShell(s);
    // `s` is a reference and the lambda runs after this function has returned, so it carries a
    // copy of the services.
    const ui::ScreenServices copy = s;
    QTimer::singleShot(0, shell, [shell, copy, then] {
        detach(openSheet(copy, shell, then), QStringLiteral("Screenshot: passkey sheet"));
    });
    return shell;
}

} // namespace

void registerPasskeyScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("passkeys.loading"), QStringLiteral("The passkey sheet while its list loads"),
                 [](ui::ScreenServices &s) { return shellWithSheet(s, {.silent = true}); });
    // An answer that arrives but holds no items, unlike the silent one above, which leaves the
    // sheet waiting.
    registry.add(QStringLiteral("passkeys.empty"), QStringLiteral("The passkey sheet of an account without passkeys"),
                 [](ui::ScreenServices &s) { return shellWithSheet(s, {200, envelope(QJsonObject{{"items", QJsonArray{}}})}); });
    registry.add(QStringLiteral("passkeys.list"), QStringLiteral("The passkey sheet with three passkeys, one without a date"),
                 [](ui::ScreenServices &s) {
                     return shellWithSheet(s, {200, envelope(QJsonObject{{"items", threePasskeys()}})});
                 });
    registry.add(QStringLiteral("passkeys.error"),
                 QStringLiteral("The passkey sheet after adding failed: no security key connected"), [](ui::ScreenServices &s) {
                     // Adding needs a list with entries even though it uses none of them:
                     // openSheet skips its step when the list is empty.
                     return shellWithSheet(s, {200, envelope(QJsonObject{{"items", threePasskeys()}})}, Then::Add);
                 });
    registry.add(QStringLiteral("passkeys.delete"), QStringLiteral("The passkey sheet asking before it deletes a passkey"),
                 [](ui::ScreenServices &s) {
                     // Deletion takes the first passkey of the sheet's list and stops at the
                     // question, as nothing here confirms it.
                     return shellWithSheet(s, {200, envelope(QJsonObject{{"items", threePasskeys()}})}, Then::Delete);
                 });
    registry.add(QStringLiteral("passkeys.pin"), QStringLiteral("The security-key PIN dialog after a wrong PIN"),
                 [](ui::ScreenServices &s) {
                     auto *shell = new ui::MainShell(s);
                     const ui::ScreenServices copy = s;
                     QTimer::singleShot(0, shell, [shell, copy] {
                         // Detached, because the dialog waits for an answer that no one gives
                         // here. The final true selects the state after a wrong PIN.
                         detach(ui::askSecurityKeyPin(ui::OverlayHost::of(shell), copy.ui, copy.state->l10n(), true),
                                QStringLiteral("Screenshot: PIN dialog"));
                     });
                     return shell;
                 });
}

} // namespace quorvane::tools
