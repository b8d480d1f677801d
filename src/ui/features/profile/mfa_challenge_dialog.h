#pragma once

#include "ui/screen_services.h"

#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

namespace quorvane::ui {

class AccentButton;
class AuthField;
class TextButton;
class TextView;

// The second-factor dialog of a sign-in: the reader types the code of the authenticator app (or a
// recovery code) for the challenge the service answered with. Verify closes the dialog with true once
// the state is signed in; a refusal keeps it open with the message; cancel dismisses it. It is not
// dismissed by a tap outside it.
class MfaChallengeDialog : public QWidget {
    Q_OBJECT
public:
    MfaChallengeDialog(ScreenServices services, QString challengeToken, QWidget *parent = nullptr);
    ~MfaChallengeDialog() override;

    AuthField *codeField() const { return _code; }
    TextButton *cancelButton() const { return _cancel; }
    AccentButton *verifyButton() const { return _verifyButton; }
    bool busy() const { return _busy; }
    const std::optional<QString> &error() const { return _error; }

    // Checks the code with the service; nothing while busy.
    void verify();

private:
    QCoro::Task<> _verify();
    void _setBusy(bool busy);

    ScreenServices _services;
    QString _challengeToken;
    bool _busy = false;
    std::optional<QString> _error;
    AuthField *_code;
    TextView *_errorText;
    TextButton *_cancel;
    AccentButton *_verifyButton;
};

} // namespace quorvane::ui
