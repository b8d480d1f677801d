#pragma once

#include "core/services/account_models.h"
#include "ui/screen_services.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QVBoxLayout;

namespace quorvane::ui {

class AccentButton;
class ProgressSpinner;
class SoftIconButton;
class TextView;

// The passkey sheet: the account's passkeys (name and creation date, each with a delete button that
// asks first), the error of the last step, and the button that registers a passkey for this device.
// It loads the list as it is made. While adding or deleting, every button is disabled. A failure shows
// its text and changes nothing else: a failed load keeps the list shown (or the spinner on a first
// load). Results that arrive after the sheet has gone are dropped.
class PasskeySettingsSheet : public QWidget {
    Q_OBJECT
public:
    explicit PasskeySettingsSheet(ScreenServices services, QWidget *parent = nullptr);

    // View state.
    const std::optional<QList<PasskeyInfo>> &passkeys() const { return _passkeys; } // none until the first load
    const std::optional<QString> &error() const { return _error; }
    bool busy() const { return _busy; }

    // Parts, for tests and the screenshot tool.
    ProgressSpinner *spinner() const { return _spinner; }
    TextView *emptyText() const { return _empty; }
    TextView *errorText() const { return _errorText; }
    AccentButton *addButton() const { return _add; }
    QList<SoftIconButton *> deleteButtons() const;
    // The creation line of each row; empty for a passkey without a date.
    QStringList createdLines() const;

    // "2025-3-5": year, month and day without leading zeros, in the time's own zone.
    static QString createdDate(const QDateTime &createdAt);

    QCoro::Task<> load();
    QCoro::Task<> add();
    // Asks first; deletes only when the reader confirms.
    QCoro::Task<> remove(PasskeyInfo passkey);

private:
    void showList();
    void setBusy(bool busy);
    void setError(std::optional<QString> error);
    QWidget *buildRow(const PasskeyInfo &passkey);

    ScreenServices _services;
    std::optional<QList<PasskeyInfo>> _passkeys;
    std::optional<QString> _error;
    bool _busy = false;

    ProgressSpinner *_spinner;
    TextView *_empty;
    QWidget *_rows;
    QVBoxLayout *_rowsLayout;
    QList<SoftIconButton *> _deleteButtons;
    QStringList _createdLines;
    TextView *_errorText;
    AccentButton *_add;
};

// Opens the passkey sheet over the window of `from` (dismissed if `from` goes). Ends when it has closed.
QCoro::Task<> showPasskeySettingsSheet(ScreenServices services, QPointer<QWidget> from);

} // namespace quorvane::ui
