/*
 * Runs the sign-in form: one set of widgets serves password, e-mail code, phone code and sign-up,
 * and _refresh() shows the ones that the current mode needs. A tap or a submitted field calls a
 * plain method that drops the call while it may not run, then starts the matching coroutine. The
 * coroutine checks the input, sets a flag, awaits AppState and, if the sheet still exists, closes
 * it or shows an error. showSignInSheet() puts the sheet into the overlay and reports whether the
 * reader is signed in afterwards.
 */
#include "ui/features/profile/sign_in_sheet.h"

#include "core/async/detach.h"
#include "core/services/auth_api.h"
#include "core/state/app_state.h"
#include "core/theme/account_colors.h"
#include "ui/controls/flat_text_button.h"
#include "ui/features/profile/auth_error_box.h"
#include "ui/features/profile/auth_error_text.h"
#include "ui/features/profile/auth_field.h"
#include "ui/features/profile/auth_submit_button.h"
#include "ui/features/profile/auth_tabs.h"
#include "ui/features/profile/mfa_challenge_dialog.h"
#include "ui/features/profile/password_strength_meter.h"
#include "ui/features/profile/sign_in_header.h"
#include "ui/layout/wrap_layout.h"
#include "ui/lists/page_scroll_area.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tap_target.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr qreal kSheetHeightFraction = 0.92;
// Equal to the shortest code submitRefusal() accepts, so a code has to be exactly 6 characters. If
// that minimum were raised alone, no code could be submitted.
constexpr int kMaxCode = 6;

} // namespace

// Creates the widgets of all the modes once, in the order in which they appear. Switching mode
// later only hides, shows and relabels them, so text already typed in a field survives the switch.
SignInSheet::SignInSheet(ScreenServices services, QWidget *parent) : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("signInSheet"));
    UiContext *ui = _services.ui;

    // No layout of its own: the overlay asks the sheet itself how tall it wants to be for a width.
    _scroll = new PageScrollArea(ui, this);
    auto *scroll = _scroll;
    auto *content = new QWidget;
    _content = content;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    _header = new SignInHeader(ui, _t(QStringLiteral("signInBody")), _t(QStringLiteral("close")),
                               [this] {
                                   clearSecrets();
                                   OverlayHost::dismiss(this);
                               },
                               content);
    column->addWidget(_header);

    auto *form = new QVBoxLayout;
    form->setContentsMargins(20, 18, 20, 22);
    form->setSpacing(12);
    column->addLayout(form);

    _tabs = new AuthTabs(ui, _t(QStringLiteral("signIn")), _t(QStringLiteral("createAccount")),
                         [this](bool signUp) { setSignUp(signUp); }, content);
    form->addWidget(_tabs);
    form->addSpacing(4);

    _name = new AuthField(ui, _t(QStringLiteral("displayName")), QStringLiteral("person"), content);
    _name->setObjectName(QStringLiteral("nameField"));
    form->addWidget(_name);

    _email = new AuthField(ui, _t(QStringLiteral("emailAddress")), QStringLiteral("mail_outline"), content);
    _email->setObjectName(QStringLiteral("emailField"));
    // These hints steer an input method such as an on-screen keyboard; they do not check what is
    // typed. The checks are in submitRefusal() and sendCodeRefusal().
    _email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    form->addWidget(_email);

    _phone = new AuthField(ui, _t(QStringLiteral("phoneNumber")), QStringLiteral("phone"), content);
    _phone->setObjectName(QStringLiteral("phoneField"));
    _phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    form->addWidget(_phone);

    _password = new AuthField(ui, _t(QStringLiteral("password")), QStringLiteral("lock_outline"), content);
    _password->setObjectName(QStringLiteral("passwordField"));
    // The sheet keeps the shown state and the field only follows it. The password and its
    // confirmation have separate flags, so revealing one leaves the other hidden.
    _password->makeSecret([this] {
        _passwordShown = !_passwordShown;
        _password->setTextShown(_passwordShown);
    });
    _password->setTextShown(false);
    form->addWidget(_password);

    _strength = new PasswordStrengthMeter(ui, content);
    form->addWidget(_strength);
    // Connected whatever the mode, so the hidden meter keeps up and is already right when the
    // reader types a password first and then switches to sign-up.
    connect(_password, &AuthField::textChanged, _strength, &PasswordStrengthMeter::setPassword);

    _confirmation = new AuthField(ui, _t(QStringLiteral("confirmPassword")), QStringLiteral("lock_reset"), content);
    _confirmation->setObjectName(QStringLiteral("confirmationField"));
    _confirmation->makeSecret([this] {
        _confirmationShown = !_confirmationShown;
        _confirmation->setTextShown(_confirmationShown);
    });
    _confirmation->setTextShown(false);
    form->addWidget(_confirmation);

    _codeRow = new QWidget(content);
    auto *codeRow = new QHBoxLayout(_codeRow);
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->setSpacing(8);
    _code = new AuthField(ui, _t(QStringLiteral("verificationCode")), QStringLiteral("pin"), _codeRow);
    _code->setObjectName(QStringLiteral("codeField"));
    _code->lineEdit()->setMaxLength(kMaxCode);
    _code->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    codeRow->addWidget(_code, 1);
    _sendCodeButton = new FlatTextButton(ui, _t(QStringLiteral("sendCode")), [this] { sendCode(); }, {}, _codeRow);
    _sendCodeButton->setObjectName(QStringLiteral("sendCode"));
    codeRow->addWidget(_sendCodeButton, 0, Qt::AlignVCenter);
    form->addWidget(_codeRow);

    // Only the fields that can end a form submit it; the name, e-mail and phone fields are not
    // connected. Submitting from a field while a sign-in is running does nothing, since submit()
    // checks _busy.
    for (AuthField *field : {_password, _confirmation, _code}) {
        connect(field, &AuthField::submitted, this, &SignInSheet::submit);
    }

    _links = new QWidget(content);
    auto *links = new WrapLayout(_links, 4, 0);
    links->setContentsMargins(0, 0, 0, 0);
    // The labels of this link and the next depend on the mode, so they start empty and _refresh()
    // fills them in.
    _phoneLink = new FlatTextButton(ui, {}, [this] { togglePhone(); }, {}, _links);
    _phoneLink->setObjectName(QStringLiteral("phoneLink"));
    _emailCodeLink = new FlatTextButton(ui, {}, [this] { toggleEmailCode(); }, {}, _links);
    _emailCodeLink->setObjectName(QStringLiteral("emailCodeLink"));
    _forgotLink = new FlatTextButton(ui, _t(QStringLiteral("forgotPassword")), [this] { forgotPassword(); }, {}, _links);
    _forgotLink->setObjectName(QStringLiteral("forgotPasswordLink"));
    _passkeyLink = new FlatTextButton(ui, _t(QStringLiteral("passkeyLogin")), [this] { passkeySignIn(); }, {}, _links);
    _passkeyLink->setObjectName(QStringLiteral("passkeyLink"));
    for (QWidget *link : {static_cast<QWidget *>(_phoneLink), static_cast<QWidget *>(_emailCodeLink),
                          static_cast<QWidget *>(_forgotLink), static_cast<QWidget *>(_passkeyLink)}) {
        links->addWidget(link);
    }
    form->addWidget(_links);

    _errorBox = new AuthErrorBox(ui, content);
    _errorBox->setObjectName(QStringLiteral("errorBox"));
    form->addWidget(_errorBox);

    _submitButton = new AuthSubmitButton(ui, {}, QColor::fromRgba(brand::account::action), true, [this] { submit(); }, content);
    _submitButton->setObjectName(QStringLiteral("submit"));
    form->addSpacing(4);
    form->addWidget(_submitButton);

    // The same words in every interface language.
    auto *footer = new TextView(ui, TextRole::BodySmall, QStringLiteral("Free forever · No spam · 11 editions"), content);
    footer->setColor(ui->theme().colors().muted);
    footer->setAlignment(Qt::AlignHCenter);
    form->addWidget(footer);
    // A taller sheet than the form leaves the room below it.
    column->addStretch(1);

    scroll->setWidget(content);
    // The form changes height with the mode and the error: the overlay hears of it through the sheet.
    content->installEventFilter(this);
    // Has to come last, since it touches nearly all the widgets created above. It also gives the
    // header its title and the submit button its label.
    _refresh();
}

// This body runs before QWidget deletes the child widgets, so the fields can still be cleared
// here.
SignInSheet::~SignInSheet() { clearSecrets(); }

QString SignInSheet::_t(const QString &key) const { return _services.state->l10n().t(key); }

QWidget *SignInSheet::closeButton() const { return _header->closeButton(); }

// As tall as the form needs at the width it gets; the overlay caps the sheet at its share of the window
// and the form scrolls inside.
QSize SignInSheet::sizeHint() const { return QSize(560, heightForWidth(560)); }

// A layout request on the content means that its height may have changed. The event is only
// observed: the base class returns false, so the content still handles it.
bool SignInSheet::eventFilter(QObject *watched, QEvent *event) {
    if (watched == _content && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

// With no layout on the sheet, nothing else would size the scroll area.
void SignInSheet::resizeEvent(QResizeEvent *) { _scroll->setGeometry(rect()); }

// A minimum height of 0 lets the overlay make the sheet shorter than its form, which then scrolls.
QSize SignInSheet::minimumSizeHint() const { return QSize(280, 0); }

// QWidget gives -1 when its layout has no height that depends on the width; the content's plain
// size hint is used then.
int SignInSheet::heightForWidth(int width) const {
    const int height = _content->heightForWidth(width);
    return height > 0 ? height : _content->sizeHint().height();
}

// Empties the password, confirmation and code, but leaves the name, e-mail and phone. Clearing
// twice does no harm, and it does happen: the close button clears, and so do showSignInSheet() and
// the destructor.
void SignInSheet::clearSecrets() {
    _password->lineEdit()->clear();
    _confirmation->lineEdit()->clear();
    _code->lineEdit()->clear();
}

// Brings the widgets in line with the mode, the running flags and the error, so it has to follow
// each change to one of them. With emailCode set, for example, the e-mail field and the code row
// show, the password is hidden and the submit button reads "codeSignIn".
void SignInSheet::_refresh() {
    const bool signUp = _modes.signUp;
    const bool codeMode = _modes.codeMode();
    const bool phone = _modes.phone && !signUp;
    _header->setTitle(_t(signUp ? QStringLiteral("createAccount") : QStringLiteral("signIn")));
    _tabs->setSignUp(signUp);
    _tabs->signInTab()->setEnabled(!_busy);
    _tabs->createAccountTab()->setEnabled(!_busy);

    _name->setVisible(signUp);
    _email->setVisible(!phone);
    _phone->setVisible(phone);
    _password->setVisible(!codeMode);
    _strength->setVisible(signUp);
    _confirmation->setVisible(signUp);
    _codeRow->setVisible(codeMode);

    _sendCodeButton->setLabel(_t(_codeSent ? QStringLiteral("resendCode") : QStringLiteral("sendCode")));
    // The same three conditions that sendCode() tests, so the button looks disabled just when a
    // tap would be ignored.
    _sendCodeButton->setEnabled(!_busy && !_sendingCode && !_codeCoolDown);

    _links->setVisible(!signUp);
    // A link names the mode it leads to, not the current one: in phone mode this one offers the
    // password sign-in.
    _phoneLink->setLabel(_t(_modes.phone ? QStringLiteral("passwordLogin") : QStringLiteral("phoneLogin")));
    _emailCodeLink->setLabel(_t(_modes.emailCode ? QStringLiteral("passwordLogin") : QStringLiteral("emailCodeLogin")));
    // In phone mode only the phone link stays, as the way back to the password.
    _emailCodeLink->setVisible(!_modes.phone);
    _forgotLink->setVisible(!_modes.phone);
    _passkeyLink->setVisible(!_modes.phone);
    _phoneLink->setEnabled(!_busy);
    _emailCodeLink->setEnabled(!_busy);
    _forgotLink->setEnabled(!_busy && !_sendingReset && !_resetCoolDown);
    _passkeyLink->setEnabled(!_busy);

    _errorBox->setVisible(_error.has_value());
    if (_error) {
        _errorBox->setText(*_error);
    }
    _submitButton->setLabel(_t(signUp     ? QStringLiteral("createAccount")
                         : codeMode ? QStringLiteral("codeSignIn")
                                    : QStringLiteral("signIn")));
    _submitButton->setBusy(_busy);
}

// Passing no value clears the message. The mode switches end here too, so an error from the
// previous mode does not linger.
void SignInSheet::_setError(std::optional<QString> error) {
    _error = std::move(error);
    _refresh();
}

// The refresh also shows an _error assigned just before the call, so the coroutines can change
// both with one update.
void SignInSheet::_setBusy(bool busy) {
    _busy = busy;
    _refresh();
}

// Turning sign-up on drops both code modes, so going back to sign-in lands on the password form.
// Passing false while already signing in leaves a code mode as it is.
void SignInSheet::setSignUp(bool signUp) {
    if (_busy) {
        return;
    }
    _modes.signUp = signUp;
    if (signUp) {
        _modes.emailCode = false;
        _modes.phone = false;
    }
    _setError(std::nullopt);
}

// Phone and e-mail code exclude each other, so the e-mail code mode is dropped in both directions.
// Leaving phone mode therefore ends at the password form.
void SignInSheet::togglePhone() {
    if (_busy) {
        return;
    }
    _modes.phone = !_modes.phone;
    _modes.emailCode = false;
    _setError(std::nullopt);
}

// Does not touch the phone mode: the link that calls this is hidden while that mode is on.
void SignInSheet::toggleEmailCode() {
    if (_busy) {
        return;
    }
    _modes.emailCode = !_modes.emailCode;
    _setError(std::nullopt);
}

void SignInSheet::submit() {
    if (_busy) {
        return;
    }
    // A QCoro task runs at once up to its first suspension, so _busy is already set when this
    // returns and a second tap is dropped by the check above.
    detach(_submit(), QStringLiteral("signing in"));
}

// Has a flag and a cool-down of its own beside _busy, so that asking for a code does not block
// submitting one.
void SignInSheet::sendCode() {
    if (_busy || _sendingCode || _codeCoolDown) {
        return;
    }
    detach(_sendCode(), QStringLiteral("sending a sign-in code"));
}

void SignInSheet::forgotPassword() {
    if (_busy || _sendingReset || _resetCoolDown) {
        return;
    }
    detach(_forgotPassword(), QStringLiteral("asking for a password reset"));
}

void SignInSheet::passkeySignIn() {
    if (_busy) {
        return;
    }
    detach(_passkeyLogin(), QStringLiteral("signing in with a passkey"));
}

// Ends in one of three ways: signed in, which closes the sheet; a challenge, which opens the
// second-step dialog; or a failure, which is shown in the form. A refused input returns before
// _busy is set, so there is nothing to undo.
QCoro::Task<> SignInSheet::_submit() {
    // The mode and the fields are copied into the coroutine, since the fields can change or vanish
    // with the sheet while a request is running.
    const SignInModes modes = _modes;
    const SignInInput input{_email->text(), _password->text(), _code->text(), _phone->text()};
    if (const std::optional<QString> refusal = submitRefusal(modes, input)) {
        _setError(_t(*refusal));
        co_return;
    }
    // Set directly, because the _setError() that follows refreshes the form for both changes.
    _busy = true;
    _setError(std::nullopt);

    // Turns null when the sheet is deleted during an await. After each co_await it has to be
    // checked before a member is touched; the state pointer is fetched now for the same reason.
    QPointer<SignInSheet> self(this);
    AppState *state = _services.state;
    std::optional<QString> failure;
    std::optional<QString> challenge;
    bool signedIn = false;
    try {
        if (modes.phone && !modes.signUp) {
            co_await state->signInWithPhoneCode(input.phone, input.code);
            signedIn = true;
        } else if (modes.emailCode && !modes.signUp) {
            co_await state->signInWithEmailCode(input.email, input.code);
            signedIn = true;
        } else if (modes.signUp) {
            // Nothing has been awaited yet on this path, so reading the fields directly is still
            // fine. The length check came earlier: a mismatched password of 5 characters is
            // refused as "authValidation", not as "passwordMismatch".
            if (_confirmation->text() != input.password) {
                failure = _t(QStringLiteral("passwordMismatch"));
            } else {
                const QString name = _name->text();
                co_await state->registerAccount(input.email, input.password, name);
                signedIn = true;
            }
        } else {
            co_await state->signIn(input.email, input.password);
            signedIn = true;
        }
    } catch (const MfaChallengeException &error) {
        // Only kept here, because C++ does not allow co_await inside a catch handler; the dialog
        // is opened after the block.
        challenge = error.challengeToken();
    } catch (const std::exception &error) {
        failure = authErrorText(error);
    }
    if (!self) {
        co_return; // closed meanwhile: the state has applied whatever came back
    }
    if (signedIn) {
        // Only a new account with a loaded, unverified profile gets the notice; without a profile
        // the sheet closes silently.
        const std::optional<AccountProfile> &profile = state->profile();
        const bool unverified = modes.signUp && profile && !profile->emailVerified;
        _closeSignedIn(unverified ? QStringLiteral("verificationSent") : QString());
        co_return;
    }
    if (challenge) {
        // The sheet stays busy while the dialog is open, so no second sign-in can start behind it.
        // This is another await, hence the second check of self.
        const bool verified = co_await _showMfaDialog(*challenge);
        if (!self) {
            co_return;
        }
        if (verified) {
            _closeSignedIn();
            co_return;
        }
        // Cancelled: back to the sheet, not busy and without an error.
        _error.reset();
    } else if (failure) {
        _error = failure;
    }
    // Reached after a failure and after a cancelled challenge. A successful sign-in leaves _busy
    // set, so the closing sheet accepts no further action.
    _setBusy(false);
}

// True only when the dialog closes with a true result; no host or no result counts as not
// verified. The token is taken by value so that it lives as long as the coroutine.
QCoro::Task<bool> SignInSheet::_showMfaDialog(QString challengeToken) {
    OverlayHost *host = OverlayHost::of(this);
    if (!host) {
        co_return false;
    }
    auto *dialog = new MfaChallengeDialog(_services, std::move(challengeToken));
    // Named, not a braced temporary inside co_await (g++ 12 may destroy such temporaries twice).
    const OverlayHost::DialogOptions options{.owner = this, .dismissible = false};
    const OverlayHost::Result result = co_await host->showDialog(dialog, options);
    co_return result.has_value() && result->toBool();
}

// The snack is a translation key, and an empty one means no message. It is shown before the
// dismissal because _showSnack() looks up the host from this sheet.
void SignInSheet::_closeSignedIn(const QString &snack) {
    clearSecrets();
    if (!snack.isEmpty()) {
        _showSnack(snack);
    }
    OverlayHost::dismiss(this);
}

void SignInSheet::_showSnack(const QString &key) {
    if (OverlayHost *host = OverlayHost::of(this)) {
        host->showSnackBar(_t(key));
    }
}

QCoro::Task<> SignInSheet::_sendCode() {
    const SignInModes modes = _modes;
    // The password and the code stay empty: sendCodeRefusal() reads only the phone or the e-mail.
    const SignInInput input{_email->text(), {}, {}, _phone->text()};
    if (const std::optional<QString> refusal = sendCodeRefusal(modes, input)) {
        _setError(_t(*refusal));
        co_return;
    }
    _sendingCode = true;
    _refresh();
    QPointer<SignInSheet> self(this);
    AppState *state = _services.state;
    std::optional<QString> failure;
    try {
        if (modes.phone) {
            co_await state->requestPhoneCode(input.phone.trimmed());
        } else {
            co_await state->requestEmailCode(input.email.trimmed());
        }
    } catch (const std::exception &error) {
        failure = authErrorText(error);
    }
    if (!self) {
        co_return;
    }
    // Cleared before the failure is looked at. A failed request starts no cool-down, so the reader
    // can try again at once.
    _sendingCode = false;
    if (failure) {
        _setError(failure);
        co_return;
    }
    _codeSent = true;
    // While this holds a value the button stays disabled; the callback empties it and refreshes.
    // It is set before the _setError() below, so that refresh already shows "resendCode" as
    // disabled. The callback holds a QPointer because the sheet may be gone when the timer fires.
    _codeCoolDown = _services.timers->singleShot(kAuthRequestCoolDown, [self] {
        if (self) {
            self->_codeCoolDown.reset();
            self->_refresh();
        }
    });
    _setError(std::nullopt);
    _showSnack(QStringLiteral("codeSent"));
}

// Needs only the e-mail address, and reports an empty one with the key that sendCodeRefusal()
// uses. It follows the course of _sendCode(), with its own flag and cool-down, so the two requests
// do not hold each other up.
QCoro::Task<> SignInSheet::_forgotPassword() {
    const QString email = _email->text().trimmed();
    if (email.isEmpty()) {
        _setError(_t(QStringLiteral("authValidation")));
        co_return;
    }
    _sendingReset = true;
    _refresh();
    QPointer<SignInSheet> self(this);
    AppState *state = _services.state;
    std::optional<QString> failure;
    try {
        co_await state->requestPasswordReset(email);
    } catch (const std::exception &error) {
        failure = authErrorText(error);
    }
    if (!self) {
        co_return;
    }
    _sendingReset = false;
    if (failure) {
        _setError(failure);
        co_return;
    }
    _resetCoolDown = _services.timers->singleShot(kAuthRequestCoolDown, [self] {
        if (self) {
            self->_resetCoolDown.reset();
            self->_refresh();
        }
    });
    // The link went out: an earlier error no longer applies.
    _setError(std::nullopt);
    _showSnack(QStringLiteral("resetSent"));
}

// Needs the e-mail address to start. Unlike the code and reset requests it sets _busy, because it
// is a sign-in itself and must not overlap with _submit().
QCoro::Task<> SignInSheet::_passkeyLogin() {
    const QString email = _email->text().trimmed();
    if (email.isEmpty()) {
        _setError(_t(QStringLiteral("authValidation")));
        co_return;
    }
    _busy = true;
    _setError(std::nullopt);
    QPointer<SignInSheet> self(this);
    AppState *state = _services.state;
    std::optional<QString> failure;
    try {
        co_await state->signInWithPasskey(email);
    } catch (const std::exception &error) {
        failure = authErrorText(error);
    }
    if (!self) {
        co_return;
    }
    if (!failure) {
        _closeSignedIn();
        co_return;
    }
    // Assigned directly, since _setBusy() refreshes the form for the error as well.
    _error = failure;
    _setBusy(false);
}

// Finishes only when the sheet has closed. If the starting widget is gone or has no overlay host,
// nothing is shown and the answer is false.
QCoro::Task<bool> showSignInSheet(ScreenServices services, QPointer<QWidget> from) {
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return false;
    }
    // Read before services is moved into the sheet on the next line.
    AppState *state = services.state;
    auto *sheet = new SignInSheet(std::move(services));
    QPointer<SignInSheet> guard(sheet);
    const OverlayHost::SheetOptions options{.owner = from, .maxHeightFraction = kSheetHeightFraction};
    co_await host->showSheet(sheet, options);
    // The sheet may already be deleted by the time the overlay returns. If it still exists, its
    // secrets are cleared now instead of waiting for the destructor, which covers closings that
    // did not go through the close button.
    if (guard) {
        guard->clearSecrets();
    }
    // The answer comes from the app state, not from how the sheet was closed.
    co_return state->signedIn();
}

} // namespace quorvane::ui
