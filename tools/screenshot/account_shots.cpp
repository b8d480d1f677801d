// The sign-in sheet in each of its modes and the second-factor settings in each of its stages, over
// the saved screen.

#include "screen_registry.h"

#include "canned_back_end.h"
#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/profile/auth_field.h"
#include "ui/features/profile/mfa_settings_sheet.h"
#include "ui/features/profile/sign_in_sheet.h"
#include "ui/features/saved/saved_screen.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace quorvane::tools {

namespace {

QByteArray envelope(const QJsonValue &data, int code = 0, const QString &message = {}) {
    QJsonObject body{{"code", code}, {"data", data}};
    if (!message.isEmpty()) {
        body["message"] = message;
    }
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// The saved screen with the sign-in sheet opening over it; `then` runs on the sheet once it is there.
QWidget *withSignInSheet(ui::ScreenServices &s, std::function<void(ui::SignInSheet *)> then = {}) {
    auto *screen = new ui::SavedScreen(s);
    ui::ScreenServices services = s;
    QTimer::singleShot(0, screen, [screen, services, then] {
        detach(ui::showSignInSheet(services, screen), QStringLiteral("sign-in sheet"));
        if (then) {
            QTimer::singleShot(20, screen, [screen, then] {
                if (auto *sheet = screen->window()->findChild<ui::SignInSheet *>()) {
                    then(sheet);
                }
            });
        }
    });
    return screen;
}

void fill(ui::AuthField *field, const QString &text) { field->lineEdit()->setText(text); }

// The saved screen with the second-factor settings over it, for a reader signed in with or without the
// factor; `then` runs on the sheet once it is there.
QWidget *withMfaSheet(ui::ScreenServices &s, bool enabled, std::function<void(ui::MfaSettingsSheet *)> then = {}) {
    const QJsonObject user{{"id", 1}, {"email", "reader@example.com"}, {"name", "Reader"}, {"emailVerified", true},
                           {"mfaEnabled", enabled}};
    setCannedAnswer(QStringLiteral("/api/v1/auth/login"),
                    {200, envelope(QJsonObject{{"token", "shot-token"}, {"user", user}, {"library", QJsonObject{}}})});
    setCannedAnswer(QStringLiteral("/api/v1/sync"), {200, envelope(QJsonObject{})});
    setCannedAnswer(QStringLiteral("/api/v1/auth/mfa/setup"),
                    {200, envelope(QJsonObject{
                              {"secret", "JBSWY3DPEHPK3PXPJBSWY3DP"},
                              {"otpauthUri", "otpauth://totp/Quorvane:reader%40example.com?secret=JBSWY3DPEHPK3PXPJBSWY3DP"
                                             "&issuer=Quorvane&algorithm=SHA1&digits=6&period=30"},
                              {"recoveryCodes", QJsonArray{"7f3k-29dq", "m4xp-8v2c", "q9tn-5hwe", "z2lb-6rya",
                                                           "c8jd-3ufo", "w5ne-1kgs"}}})});
    auto *screen = new ui::SavedScreen(s);
    ui::ScreenServices services = s;
    QTimer::singleShot(0, screen, [screen, services, then] {
        detach([](ui::ScreenServices services, QPointer<QWidget> from,
                  std::function<void(ui::MfaSettingsSheet *)> then) -> QCoro::Task<> {
            co_await services.state->signIn(QStringLiteral("reader@example.com"), QStringLiteral("secret-pass"));
            if (!from) {
                co_return;
            }
            if (then) {
                QTimer::singleShot(20, from, [from, then] {
                    if (auto *sheet = from->window()->findChild<ui::MfaSettingsSheet *>()) {
                        then(sheet);
                    }
                });
            }
            co_await ui::showMfaSettingsSheet(services, from);
        }(services, screen, then),
               QStringLiteral("second-factor sheet"));
    });
    return screen;
}

} // namespace

void registerAccountScreens(ScreenRegistry &registry) {
    registry.add(QStringLiteral("signin"), QStringLiteral("The sign-in sheet: password sign-in"),
                 [](ui::ScreenServices &s) { return withSignInSheet(s); });
    registry.add(QStringLiteral("signin.filled"), QStringLiteral("The sign-in sheet with an address typed and a refusal shown"),
                 [](ui::ScreenServices &s) {
                     return withSignInSheet(s, [](ui::SignInSheet *sheet) {
                         fill(sheet->emailField(), QStringLiteral("reader@example.com"));
                         fill(sheet->passwordField(), QStringLiteral("short"));
                         sheet->submit();
                     });
                 });
    registry.add(QStringLiteral("signin.signup"), QStringLiteral("The sign-in sheet: creating an account, a good password"),
                 [](ui::ScreenServices &s) {
                     return withSignInSheet(s, [](ui::SignInSheet *sheet) {
                         sheet->setSignUp(true);
                         fill(sheet->nameField(), QStringLiteral("Lin Wei"));
                         fill(sheet->emailField(), QStringLiteral("lin.wei@example.com"));
                         fill(sheet->passwordField(), QStringLiteral("abcdefghA1"));
                     });
                 });
    registry.add(QStringLiteral("signin.emailcode"), QStringLiteral("The sign-in sheet: a code sent by e-mail"),
                 [](ui::ScreenServices &s) {
                     return withSignInSheet(s, [](ui::SignInSheet *sheet) {
                         sheet->toggleEmailCode();
                         fill(sheet->emailField(), QStringLiteral("reader@example.com"));
                     });
                 });
    registry.add(QStringLiteral("signin.phone"), QStringLiteral("The sign-in sheet: a code sent by SMS"),
                 [](ui::ScreenServices &s) {
                     return withSignInSheet(s, [](ui::SignInSheet *sheet) {
                         sheet->togglePhone();
                         fill(sheet->phoneField(), QStringLiteral("+86 138 0013 8000"));
                     });
                 });
    registry.add(QStringLiteral("signin.mfa"), QStringLiteral("The sign-in sheet asking for the second factor"),
                 [](ui::ScreenServices &s) {
                     setCannedAnswer(QStringLiteral("/api/v1/auth/login"),
                                     {200, envelope(QJsonObject{{"mfaRequired", true}, {"challengeToken", "c"}})});
                     return withSignInSheet(s, [](ui::SignInSheet *sheet) {
                         fill(sheet->emailField(), QStringLiteral("reader@example.com"));
                         fill(sheet->passwordField(), QStringLiteral("secret-pass"));
                         sheet->submit();
                     });
                 });
    registry.add(QStringLiteral("mfa.enabled"), QStringLiteral("Second-factor settings of an account that has it: the off form"),
                 [](ui::ScreenServices &s) { return withMfaSheet(s, true); });
    registry.add(QStringLiteral("mfa.off"), QStringLiteral("Second-factor settings before a setup"),
                 [](ui::ScreenServices &s) { return withMfaSheet(s, false); });
    registry.add(QStringLiteral("mfa.setup"), QStringLiteral("Second-factor settings with the setup's secret, address and codes"),
                 [](ui::ScreenServices &s) {
                     return withMfaSheet(s, false, [](ui::MfaSettingsSheet *sheet) { sheet->act(); });
                 });
}

} // namespace quorvane::tools
