#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QLineEdit;

namespace quorvane {
class L10n;
}

namespace quorvane::ui {

class OverlayHost;
class TextView;
class UiContext;

// The body of the security-key PIN dialog: the hint, a hidden one-line field and, after a refused PIN,
// the "wrong PIN" line in the error colour. Enter confirms.
class SecurityKeyPinForm : public QWidget {
    Q_OBJECT
public:
    SecurityKeyPinForm(UiContext *context, const L10n &l10n, bool retry, QWidget *parent = nullptr);

    QLineEdit *field() const { return _field; }

signals:
    void submitted();

private:
    void applyTheme();

    UiContext *_context;
    QLineEdit *_field;
};

// Asks for the PIN of a security key in a dialog over the window of `host`: the PIN typed, or none
// when the reader cancels, dismisses the dialog or the window goes away. An empty PIN is not accepted.
// `retry` adds the line saying the last PIN was wrong.
QCoro::Task<std::optional<QString>> askSecurityKeyPin(QPointer<OverlayHost> host, UiContext *context, L10n l10n,
                                                      bool retry);

} // namespace quorvane::ui
