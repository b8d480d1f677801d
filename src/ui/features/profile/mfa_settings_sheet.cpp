/*
 * Turns the second factor on or off in one sheet whose middle part is rebuilt for the current
 * stage. The stage is not stored but follows from _enabled, read once at construction, and _setup,
 * which _start fills. The action button and Enter in the code field both call act(), which picks
 * the coroutine for the stage. Each coroutine sets busy, waits for AppState and checks that the
 * sheet still exists; a failure is left in _error for _setBusy(false) to show. A successful start
 * moves on to the next stage, while a successful confirm or disable dismisses the sheet.
 */
#include "ui/features/profile/mfa_settings_sheet.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/account_colors.h"
#include "ui/features/profile/auth_error_text.h"
#include "ui/features/profile/auth_field.h"
#include "ui/features/profile/auth_submit_button.h"
#include "ui/features/profile/selectable_text.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace quorvane::ui {

MfaSettingsSheet::MfaSettingsSheet(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    setObjectName(QStringLiteral("mfaSettingsSheet"));
    const std::optional<AccountProfile> &profile = _services.state->profile();
    // Without a profile the factor counts as off.
    _enabled = profile && profile->mfaEnabled;

    UiContext *ui = _services.ui;
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(20, 8, 20, 24);
    _column->setSpacing(14);
    auto *title = new TextView(ui, TextRole::HeadlineSmall, _t(QStringLiteral("mfaSettingsTitle")), this);
    _column->addWidget(title);
    _errorText = new TextView(ui, TextRole::BodySmall, {}, this);
    _errorText->setObjectName(QStringLiteral("mfaError"));
    _errorText->setColor(ui->theme().colors().error);
    _errorText->hide();
    _column->addWidget(_errorText);
    // Comes last because _rebuild inserts its box at index 1, between the title and the error line
    // added above.
    _rebuild();
}

MfaSettingsSheet::~MfaSettingsSheet() {
    // There is no code field in the NotSetUp stage, so the pointer can be null.
    if (_code) {
        _code->lineEdit()->clear();
    }
}

QString MfaSettingsSheet::_t(const QString &key) const { return _services.state->l10n().t(key); }

MfaSettingsSheet::Stage MfaSettingsSheet::stage() const {
    // Enabled wins over a setup in progress.
    if (_enabled) {
        return Stage::Enabled;
    }
    return _setup ? Stage::SetUp : Stage::NotSetUp;
}

// Lists the secret, the URI and the joined recovery codes, in that order, during SetUp; in the
// other stages the list is empty. The cast holds because only SelectableText views are added to
// _setupTexts.
QStringList MfaSettingsSheet::shownSetup() const {
    QStringList texts;
    for (QWidget *widget : _setupTexts) {
        texts.append(static_cast<SelectableText *>(widget)->text());
    }
    return texts;
}

QSize MfaSettingsSheet::sizeHint() const {
    const int width = 520;
    // Wrapped texts grow taller as the sheet gets narrower, so the height is asked for at this
    // very width.
    return QSize(width, layout()->totalHeightForWidth(width));
}

void MfaSettingsSheet::_rebuild() {
    UiContext *ui = _services.ui;
    if (_stageBox) {
        // A tap inside the old box may be what asked for this.
        _stageBox->hide();
        // Deletion waits for the event loop, so a button whose handler is still running stays
        // alive. Hidden, the old box takes no room in the layout until then.
        _stageBox->deleteLater();
    }
    // The old views go away with their box, so their pointers are dropped before new ones are
    // added.
    _setupTexts.clear();
    _stageBox = new QWidget(this);
    auto *column = new QVBoxLayout(_stageBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const auto hint = [&](const QString &key) {
        auto *text = new TextView(ui, TextRole::BodyMedium, _t(key), _stageBox);
        text->setColor(ui->theme().colors().muted);
        column->addWidget(text);
    };
    const auto codeField = [&] {
        // Not a digit filter nor a length: a recovery code must fit as well as an authenticator code.
        _code = new AuthField(ui, _t(QStringLiteral("mfaCode")), QStringLiteral("pin"), _stageBox);
        _code->setObjectName(QStringLiteral("mfaCodeField"));
        _code->lineEdit()->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        connect(_code, &AuthField::submitted, this, &MfaSettingsSheet::act);
        column->addWidget(_code);
    };
    const auto selectable = [&](const QString &text, const QFont &font, const QColor &color) {
        auto *view = new SelectableText(text, font, color, _stageBox);
        _setupTexts.append(view);
        column->addWidget(view);
    };
    // codeField() sets this again in the stages that have a field. In NotSetUp it stays null,
    // which the destructor and the coroutines test for.
    _code = nullptr;
    QColor fill = QColor::fromRgba(brand::account::action);
    QString label;
    switch (stage()) {
    case Stage::Enabled:
        hint(QStringLiteral("mfaEnabledHint"));
        codeField();
        fill = ui->theme().colors().error;
        label = _t(QStringLiteral("mfaDisable"));
        break;
    case Stage::NotSetUp:
        hint(QStringLiteral("mfaSetUpHint"));
        label = _t(QStringLiteral("mfaSetUp"));
        break;
    case Stage::SetUp:
        hint(QStringLiteral("mfaSecretHint"));
        // stage() returns SetUp only when _setup holds a value, so it can be read here without a
        // test.
        selectable(_setup->secret, pixelFont(*ui, 15, 800, 1.5), ui->theme().colors().ink);
        selectable(_setup->otpauthUri, pixelFont(*ui, 9.5), QColor::fromRgba(brand::account::otpauthText));
        hint(QStringLiteral("mfaRecoveryHint"));
        // All the codes go into one text, two spaces apart, so they can be selected together.
        selectable(_setup->recoveryCodes.join(QStringLiteral("  ")), pixelFont(*ui, 11, 400, 0.8),
                   ui->theme().colors().ink);
        codeField();
        label = _t(QStringLiteral("mfaConfirm"));
        break;
    }
    _action = new AuthSubmitButton(ui, label, fill, false, [this] { act(); }, _stageBox);
    _action->setObjectName(QStringLiteral("mfaAction"));
    column->addSpacing(4);
    column->addWidget(_action);
    // Under the title, above the error line.
    _column->insertWidget(1, _stageBox);
    _stageBox->show();
    // _start rebuilds while its request still counts as busy, so the new button has to take over
    // that state.
    _action->setBusy(_busy);
}

void MfaSettingsSheet::act() {
    // Only the action button is disabled while busy; Enter in the code field can still lead here.
    if (_busy) {
        return;
    }
    switch (stage()) {
    case Stage::Enabled:
        detach(_disable(), QStringLiteral("turning the second factor off"));
        break;
    case Stage::NotSetUp:
        detach(_start(), QStringLiteral("setting up the second factor"));
        break;
    case Stage::SetUp:
        detach(_confirm(), QStringLiteral("turning the second factor on"));
        break;
    }
}

// Starting clears the last error, and finishing shows the one found in _error. A coroutine
// therefore has to store its error before it calls this with false.
void MfaSettingsSheet::_setBusy(bool busy) {
    _busy = busy;
    if (busy) {
        _error.reset();
        _errorText->hide();
    } else if (_error) {
        _errorText->setText(*_error);
        _errorText->show();
    }
    _action->setBusy(busy);
}

QCoro::Task<> MfaSettingsSheet::_start() {
    QPointer<MfaSettingsSheet> self(this);
    _setBusy(true);
    AppState *state = _services.state;
    std::optional<MfaSetup> setup;
    try {
        setup = co_await state->beginMfaSetup();
    } catch (const std::exception &error) {
        // _error is a member, so the sheet must be known to exist before it is written; the check
        // after the catch would come too late for that.
        if (self) {
            _error = authErrorText(error);
        }
    }
    if (!self) {
        co_return;
    }
    if (setup) {
        // Filling _setup is what moves stage() from NotSetUp to SetUp, so it has to happen before
        // _rebuild chooses the content.
        _setup = std::move(setup);
        _rebuild();
    }
    // Reached after success and failure alike; after a success it releases the newly built button.
    _setBusy(false);
}

QCoro::Task<> MfaSettingsSheet::_confirm() {
    QPointer<MfaSettingsSheet> self(this);
    _setBusy(true);
    AppState *state = _services.state;
    // The code is copied before the wait, as the field may be gone by the time the answer arrives.
    const QString code = _code ? _code->text() : QString();
    bool done = false;
    try {
        co_await state->confirmMfa(code);
        done = true;
    } catch (const std::exception &error) {
        if (self) {
            _error = authErrorText(error);
        }
    }
    if (!self) {
        co_return;
    }
    if (done) {
        OverlayHost::dismiss(this);
    }
    _setBusy(false);
}

// Runs like _confirm, but with the code typed in the Enabled stage. A refusal leaves _enabled and
// the box as they are, so the reader can try another code.
QCoro::Task<> MfaSettingsSheet::_disable() {
    QPointer<MfaSettingsSheet> self(this);
    _setBusy(true);
    AppState *state = _services.state;
    const QString code = _code ? _code->text() : QString();
    bool done = false;
    try {
        co_await state->disableMfa(code);
        done = true;
    } catch (const std::exception &error) {
        if (self) {
            _error = authErrorText(error);
        }
    }
    if (!self) {
        co_return;
    }
    if (done) {
        OverlayHost::dismiss(this);
    }
    _setBusy(false);
}

QCoro::Task<> showMfaSettingsSheet(ScreenServices services, QPointer<QWidget> from) {
    // The QPointer is null if the widget has been destroyed. With no widget or no host, nothing is
    // shown.
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    // Created only once a host is known, so an early return leaves no sheet behind without an
    // owner.
    auto *sheet = new MfaSettingsSheet(std::move(services));
    // Named, not a braced temporary inside co_await (g++ 12 may destroy such temporaries twice).
    const OverlayHost::SheetOptions options{.owner = from, .maxHeightFraction = 1, .dragHandle = true};
    co_await host->showSheet(sheet, options);
}

} // namespace quorvane::ui
