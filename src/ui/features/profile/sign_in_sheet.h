#pragma once

#include "ui/features/profile/sign_in_rules.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <chrono>

#include <memory>
#include <optional>

namespace quorvane::platform {
class TimerHandle;
}

namespace quorvane::ui {

class AuthErrorBox;
class AuthField;
class AuthSubmitButton;
class AuthTabs;
class PageScrollArea;
class FlatTextButton;
class PasswordStrengthMeter;
class SignInHeader;

// The sign-in sheet: password sign-in, account creation, sign-in with a code sent by e-mail or SMS,
// passkey sign-in and the password-reset link, and the second-factor dialog when a sign-in asks for
// one. It holds only what the reader typed and its own flags; every account operation goes through
// the state, and the sheet closes itself after a sign-in.
//
// The typed texts survive every change of mode while the sheet is open; the password, confirmation and
// code are wiped after a sign-in and when the sheet closes.
class SignInSheet : public QWidget {
    Q_OBJECT
public:
    explicit SignInSheet(ScreenServices services, QWidget *parent = nullptr);
    ~SignInSheet() override;

    const SignInModes &modes() const { return _modes; }
    bool codeSent() const { return _codeSent; }
    bool busy() const { return _busy; }
    const std::optional<QString> &error() const { return _error; }

    AuthField *emailField() const { return _email; }
    AuthField *passwordField() const { return _password; }
    AuthField *confirmationField() const { return _confirmation; }
    AuthField *nameField() const { return _name; }
    AuthField *codeField() const { return _code; }
    AuthField *phoneField() const { return _phone; }
    PasswordStrengthMeter *strengthMeter() const { return _strength; }
    AuthTabs *tabs() const { return _tabs; }
    FlatTextButton *phoneLink() const { return _phoneLink; }
    FlatTextButton *emailCodeLink() const { return _emailCodeLink; }
    FlatTextButton *forgotPasswordLink() const { return _forgotLink; }
    FlatTextButton *passkeyLink() const { return _passkeyLink; }
    FlatTextButton *sendCodeButton() const { return _sendCodeButton; }
    AuthSubmitButton *submitButton() const { return _submitButton; }
    AuthErrorBox *errorBox() const { return _errorBox; }
    QWidget *closeButton() const;

    // The actions of the controls, for the keyboard and for tests. Each does nothing while it may not
    // run (busy, or the same request in flight).
    void submit();
    void sendCode();
    void forgotPassword();
    void passkeySignIn();
    void setSignUp(bool signUp);
    void togglePhone();
    void toggleEmailCode();

    // Wipes the secrets the reader typed (password, confirmation, code).
    void clearSecrets();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> _submit();
    QCoro::Task<> _sendCode();
    QCoro::Task<> _forgotPassword();
    QCoro::Task<> _passkeyLogin();
    // Opens the second-factor dialog; true when it ended with a sign-in.
    QCoro::Task<bool> _showMfaDialog(QString challengeToken);
    // Closes the sheet after a sign-in, with `snack` (a translation key) shown once it has gone.
    void _closeSignedIn(const QString &snack = {});
    void _showSnack(const QString &key);
    void _setError(std::optional<QString> error);
    void _setBusy(bool busy);
    // Shows the fields, links and labels of the current mode and flags.
    void _refresh();
    QString _t(const QString &key) const;

    ScreenServices _services;
    SignInModes _modes;
    bool _codeSent = false;
    bool _busy = false;
    bool _passwordShown = false;
    bool _confirmationShown = false;
    std::optional<QString> _error;
    // Send code and forgot password: a request in flight, then a short cool-down after a success, keep
    // repeated clicks from sending repeated mails or messages.
    bool _sendingCode = false;
    bool _sendingReset = false;
    std::unique_ptr<platform::TimerHandle> _codeCoolDown;
    std::unique_ptr<platform::TimerHandle> _resetCoolDown;

    PageScrollArea *_scroll;
    QWidget *_content;
    SignInHeader *_header;
    AuthTabs *_tabs;
    AuthField *_name;
    AuthField *_email;
    AuthField *_phone;
    AuthField *_password;
    PasswordStrengthMeter *_strength;
    AuthField *_confirmation;
    QWidget *_codeRow;
    AuthField *_code;
    FlatTextButton *_sendCodeButton;
    QWidget *_links;
    FlatTextButton *_phoneLink;
    FlatTextButton *_emailCodeLink;
    FlatTextButton *_forgotLink;
    FlatTextButton *_passkeyLink;
    AuthErrorBox *_errorBox;
    AuthSubmitButton *_submitButton;
};

// How long send code and forgot password stay disabled after a success.
inline constexpr std::chrono::milliseconds kAuthRequestCoolDown{30000};

// Opens the sign-in sheet over the window of `from` and returns when it has closed: true when the
// reader is signed in by then. False at once when `from` has gone or has no overlay.
QCoro::Task<bool> showSignInSheet(ScreenServices services, QPointer<QWidget> from);

} // namespace quorvane::ui
