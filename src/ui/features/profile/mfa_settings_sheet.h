#pragma once

#include "core/services/account_models.h"
#include "ui/screen_services.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QVBoxLayout;

namespace quorvane::ui {

class AuthField;
class AuthSubmitButton;
class TextView;

// The second-factor settings sheet of a signed-in reader. With the second factor on it offers only the
// form that turns it off (an authenticator or recovery code). Otherwise it offers to set one up; the
// setup's secret, authenticator address and recovery codes are shown as selectable text for the reader
// to copy, and a code from the authenticator turns the factor on. The setup lives only in this sheet:
// closing it drops the setup, and the next sheet starts without one.
class MfaSettingsSheet : public QWidget {
    Q_OBJECT
public:
    enum class Stage { Enabled, NotSetUp, SetUp };

    explicit MfaSettingsSheet(ScreenServices services, QWidget *parent = nullptr);
    ~MfaSettingsSheet() override;

    Stage stage() const;
    bool busy() const { return _busy; }
    const std::optional<QString> &error() const { return _error; }
    const std::optional<MfaSetup> &setup() const { return _setup; }

    // The controls of the stage on show (none where the stage has no such control).
    AuthField *codeField() const { return _code; }
    AuthSubmitButton *actionButton() const { return _action; }
    TextView *errorText() const { return _errorText; }
    // The setup's texts as shown: secret, address, recovery codes (empty before a setup).
    QStringList shownSetup() const;

    // The stage's action: start the setup, confirm it, or turn the factor off. Nothing while busy.
    void act();

    QSize sizeHint() const override;

private:
    QCoro::Task<> _start();
    QCoro::Task<> _confirm();
    QCoro::Task<> _disable();
    void _setBusy(bool busy);
    void _rebuild();
    QString _t(const QString &key) const;

    ScreenServices _services;
    bool _enabled; // the profile's second factor when the sheet opened; not re-read while open
    std::optional<MfaSetup> _setup;
    std::optional<QString> _error;
    bool _busy = false;

    QVBoxLayout *_column;
    QWidget *_stageBox = nullptr; // the current stage's widgets, rebuilt when the stage changes
    AuthField *_code = nullptr;
    AuthSubmitButton *_action = nullptr;
    TextView *_errorText;
    QList<QWidget *> _setupTexts;
};

// Opens the second-factor settings over the window of `from` and returns when the sheet has closed.
QCoro::Task<> showMfaSettingsSheet(ScreenServices services, QPointer<QWidget> from);

} // namespace quorvane::ui
