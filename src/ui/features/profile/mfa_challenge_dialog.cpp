/*
 * Asks for a code and checks it, one request at a time. Enter in the field and the verify button
 * both lead to verify(), which starts the coroutine _verify; that locks the buttons, waits for
 * AppState::completeMfa, and then either closes the overlay with true or unlocks the buttons and
 * shows the message. The dialog may be destroyed during the wait, so after it no member is touched
 * until self has been checked.
 */
#include "ui/features/profile/mfa_challenge_dialog.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "ui/features/profile/auth_error_text.h"
#include "ui/features/profile/auth_field.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/dialogs/alert_dialog.h"
#include "ui/widgets/dialogs/text_button.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr int kMaxCode = 8;

} // namespace

MfaChallengeDialog::MfaChallengeDialog(ScreenServices services, QString challengeToken, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _challengeToken(std::move(challengeToken)) {
    setObjectName(QStringLiteral("mfaChallengeDialog"));
    UiContext *ui = _services.ui;
    const L10n l10n = _services.state->l10n();

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new TextView(ui, TextRole::BodyMedium, l10n.t(QStringLiteral("mfaBody")), body));
    _code = new AuthField(ui, l10n.t(QStringLiteral("mfaCode")), QStringLiteral("pin"), body);
    _code->lineEdit()->setMaxLength(kMaxCode);
    // The hints only advise on-screen keyboards and do not filter input; the maximum length is the
    // one limit set here on what can be typed.
    _code->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(_code, &AuthField::submitted, this, &MfaChallengeDialog::verify);
    column->addWidget(_code);
    _errorText = new TextView(ui, TextRole::BodySmall, {}, body);
    _errorText->setColor(ui->theme().colors().error);
    _errorText->hide();
    column->addWidget(_errorText);

    _cancel = new TextButton(ui, l10n.t(QStringLiteral("cancel")), [this] { OverlayHost::dismiss(this); });
    _cancel->setObjectName(QStringLiteral("cancel"));
    _verifyButton = new AccentButton(ui, l10n.t(QStringLiteral("mfaVerify")), [this] { verify(); });
    _verifyButton->setObjectName(QStringLiteral("verify"));
    auto *dialog = new AlertDialog(ui, QStringLiteral("verified_user"), l10n.t(QStringLiteral("mfaTitle")), body,
                                   {_cancel, _verifyButton}, this);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(dialog);
    setMinimumWidth(320);
}

// The child widgets are still alive in this body, as QWidget deletes them only afterwards.
MfaChallengeDialog::~MfaChallengeDialog() { _code->lineEdit()->clear(); }

void MfaChallengeDialog::verify() {
    // Busy disables the two buttons but not the field, so Enter can still arrive here during a
    // check.
    if (_busy) {
        return;
    }
    detach(_verify(), QStringLiteral("second-factor verification"));
}

QCoro::Task<> MfaChallengeDialog::_verify() {
    QPointer<MfaChallengeDialog> self(this);
    // An earlier error stays until the answer replaces it.
    _setBusy(true);
    const QString code = _code->text(); // as typed: the state trims it, the length is the service's to judge
    // State, token and code are held as locals of the coroutine, so they outlast the dialog if it
    // goes away during the wait.
    AppState *state = _services.state;
    const QString token = _challengeToken;
    std::optional<QString> failure;
    try {
        co_await state->completeMfa(token, code);
    } catch (const std::exception &error) {
        // Only a local is written here, because the dialog may already be gone.
        failure = authErrorText(error);
    }
    if (!self) {
        co_return;
    }
    if (!failure) {
        // Busy stays set on success, so no second check can start while the dialog closes.
        OverlayHost::close(this, true);
        co_return;
    }
    _setBusy(false);
    _error = failure;
    _errorText->setText(*failure);
    _errorText->show();
}

void MfaChallengeDialog::_setBusy(bool busy) {
    _busy = busy;
    _cancel->setEnabled(!busy);
    _verifyButton->setEnabled(!busy);
}

} // namespace quorvane::ui
