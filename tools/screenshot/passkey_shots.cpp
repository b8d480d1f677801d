// The passkey sheet over the shell of a signed-in reader: loading, empty, a list, and an error.

#include "screen_registry.h"
#include "canned_back_end.h"

#include "app/passkey_setup.h"
#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/profile/passkey_settings_sheet.h"
#include "ui/features/shell/main_shell.h"
#include "ui/overlays/overlay_host.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace quorvane::tools {

namespace {

const QString kListPath = QStringLiteral("/api/v1/auth/passkeys");

QByteArray envelope(const QJsonObject &data) {
    return QJsonDocument(QJsonObject{{"code", 0}, {"data", data}}).toJson(QJsonDocument::Compact);
}

void serveSignIn() {
    setCannedAnswer(QStringLiteral("/api/v1/auth/login"),
                    {200, envelope(QJsonObject{{"token", "screenshot"},
                                               {"user", QJsonObject{{"id", 1}, {"email", "reader@example.com"}, {"name", "Reader"}}}})});
}

QJsonArray threePasskeys() {
    return QJsonArray{QJsonObject{{"id", 1}, {"name", "MacBook Pro"}, {"createdAt", "2025-03-05T08:00:00Z"}},
                      QJsonObject{{"id", 2}, {"name", "YubiKey 5C NFC"}, {"createdAt", "2025-11-21T19:30:00Z"}},
                      QJsonObject{{"id", 3}, {"name", "Passkey"}}};
}

// Signs in, then opens the sheet over `shell`; `then` runs on the sheet once its list has answered.
QCoro::Task<> openSheet(ui::ScreenServices services, QPointer<QWidget> shell, bool tryToAdd) {
    co_await services.state->signIn(QStringLiteral("reader@example.com"), QStringLiteral("pw"));
    if (!shell) {
        co_return;
    }
    app::installPasskeys(*services.state, ui::OverlayHost::of(shell), services.ui);
    if (tryToAdd) {
        QTimer::singleShot(150, shell, [shell] {
            if (auto *sheet = shell->window()->findChild<ui::PasskeySettingsSheet *>()) {
                detach(sheet->add(), QStringLiteral("Screenshot: adding a passkey"));
            }
        });
    }
    co_await ui::showPasskeySettingsSheet(services, shell);
}

QWidget *shellWithSheet(ui::ScreenServices &s, CannedAnswer list, bool tryToAdd = false) {
    serveSignIn();
    setCannedAnswer(kListPath, std::move(list));
    setCannedAnswer(QStringLiteral("/api/v1/auth/passkey/register/options"),
                    {200, envelope(QJsonObject{{"publicKey", QJsonObject{{"challenge", "Y2hhbGxlbmdl"},
                                                                       {"rp", QJsonObject{{"id", "quorvane.com"}, {"name", "Quorvane"}}},
                                                                       {"user", QJsonObject{{"id", "dXNlcg"}, {"name", "reader"}}}}}})});
    auto *shell = new ui::MainShell(s);
    const ui::ScreenServices copy = s;
    QTimer::singleShot(0, shell, [shell, copy, tryToAdd] {
        detach(openSheet(copy, shell, tryToAdd), QStringLiteral("Screenshot: passkey sheet"));
    });
    return shell;
}

} // namespace

void registerPasskeyScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("passkeys.loading"), QStringLiteral("The passkey sheet while its list loads"),
                 [](ui::ScreenServices &s) { return shellWithSheet(s, {.silent = true}); });
    registry.add(QStringLiteral("passkeys.empty"), QStringLiteral("The passkey sheet of an account without passkeys"),
                 [](ui::ScreenServices &s) { return shellWithSheet(s, {200, envelope(QJsonObject{{"items", QJsonArray{}}})}); });
    registry.add(QStringLiteral("passkeys.list"), QStringLiteral("The passkey sheet with three passkeys, one without a date"),
                 [](ui::ScreenServices &s) {
                     return shellWithSheet(s, {200, envelope(QJsonObject{{"items", threePasskeys()}})});
                 });
    registry.add(QStringLiteral("passkeys.error"),
                 QStringLiteral("The passkey sheet after adding failed: no security key connected"), [](ui::ScreenServices &s) {
                     return shellWithSheet(s, {200, envelope(QJsonObject{{"items", threePasskeys()}})}, true);
                 });
}

} // namespace quorvane::tools
