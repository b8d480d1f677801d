#include "ui/widgets/dialogs/security_key_pin_dialog.h"

#include "core/l10n/l10n.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/styled_text.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/dialogs/alert_dialog.h"
#include "ui/widgets/dialogs/text_button.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvane::ui {

SecurityKeyPinForm::SecurityKeyPinForm(UiContext *context, const L10n &l10n, bool retry, QWidget *parent)
    : QWidget(parent), _context(context) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *hint = new TextView(context, TextRole::BodyMedium, l10n.t(QStringLiteral("passkeyPinHint")), this);
    column->addWidget(hint);
    _field = new QLineEdit(this);
    _field->setEchoMode(QLineEdit::Password);
    _field->setMaxLength(63); // the longest PIN a key takes, in bytes
    _field->setMinimumWidth(260);
    _field->setAccessibleName(l10n.t(QStringLiteral("passkeyPinTitle")));
    column->addWidget(_field);
    if (retry) {
        auto *wrong = new TextView(context, TextRole::BodySmall, l10n.t(QStringLiteral("passkeyPinWrong")), this);
        wrong->setColor(context->theme().colors().error);
        wrong->setObjectName(QStringLiteral("pinWrong"));
        column->addWidget(wrong);
    }
    connect(_field, &QLineEdit::returnPressed, this, &SecurityKeyPinForm::submitted);
    connect(context, &UiContext::changed, this, &SecurityKeyPinForm::applyTheme);
    applyTheme();
}

void SecurityKeyPinForm::applyTheme() {
    const AppTheme &theme = _context->theme();
    QPalette palette = _field->palette();
    palette.setColor(QPalette::Base, theme.colors().inputFill);
    palette.setColor(QPalette::Text, theme.colors().ink);
    palette.setColor(QPalette::Highlight, theme.colors().accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    _field->setPalette(palette);
    _field->setFont(fontOf(*_context, styleOf(*_context, TextRole::BodyLarge)));
}

QCoro::Task<std::optional<QString>> askSecurityKeyPin(QPointer<OverlayHost> host, UiContext *context, L10n l10n,
                                                      bool retry) {
    if (!host) {
        co_return std::nullopt;
    }
    auto *form = new SecurityKeyPinForm(context, l10n, retry);
    QLineEdit *field = form->field();
    const auto confirm = [form, field] {
        if (!field->text().isEmpty()) {
            OverlayHost::close(form, field->text());
        }
    };
    auto *cancel = new TextButton(context, l10n.t(QStringLiteral("cancel")), [form] { OverlayHost::dismiss(form); });
    auto *ok = new TextButton(context, l10n.t(QStringLiteral("confirm")), confirm);
    QObject::connect(form, &SecurityKeyPinForm::submitted, form, confirm);
    auto *dialog = new AlertDialog(context, QStringLiteral("key"), l10n.t(QStringLiteral("passkeyPinTitle")), form,
                                   {cancel, ok});
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    const OverlayHost::Result result = co_await host->showDialog(dialog);
    if (!result) {
        co_return std::nullopt;
    }
    co_return result->toString();
}

} // namespace quorvane::ui
