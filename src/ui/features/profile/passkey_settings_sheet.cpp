/*
 * Lists the account's passkeys in a sheet and runs adding and deleting as coroutines over
 * AppState. The view follows three values: _passkeys, _error and _busy, which showList, setError
 * and setBusy put on screen. A change to the account is not patched into the list; add and remove
 * await load, which fetches it again and has showList replace the rows. Because the sheet can be
 * closed during any wait, the coroutines hold a QPointer to it and test that before touching a
 * member again.
 */
#include "ui/features/profile/passkey_settings_sheet.h"

#include "core/async/detach.h"
#include "core/l10n/l10n.h"
#include "core/services/auth_api.h"
#include "core/state/app_state.h"
#include "platform/passkeys/passkey_authenticator.h"
#include "ui/controls/progress_spinner.h"
#include "ui/icons/icon.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/dialogs/alert_dialog.h"
#include "ui/widgets/dialogs/text_button.h"
#include "ui/widgets/fit_scroll_area.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

constexpr qreal kSheetHeightFraction = 0.9;

// The text a failure is shown with: the service's or the authenticator's own message.
QString failureText(std::exception_ptr failure) {
    // Rethrowing is how the type behind the pointer is found, so `failure` must not be null. The
    // first handler that matches wins, so the specific types stand before std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const AuthException &error) {
        return error.message();
    } catch (const MfaChallengeException &error) {
        return error.message();
    } catch (const platform::PasskeyException &error) {
        return error.message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Asks whether to delete `name`; true when the reader confirms.
QCoro::Task<bool> confirmDelete(QPointer<QWidget> from, UiContext *context, L10n l10n, QString name) {
    // Without a window to ask in the answer is no, so nothing is deleted unasked.
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return false;
    }
    auto *body = new TextView(context, TextRole::BodyMedium,
                              l10n.t(QStringLiteral("passkeyDeleteBody"), {{QStringLiteral("name"), name}}));
    // Both buttons reach the overlay through `body`, because the dialog around it is not made
    // until they exist.
    auto *cancel = new TextButton(context, l10n.t(QStringLiteral("cancel")), [body] { OverlayHost::dismiss(body); });
    auto *remove = new TextButton(context, l10n.t(QStringLiteral("delete")), [body] { OverlayHost::close(body, true); });
    auto *dialog = new AlertDialog(context, QStringLiteral("delete_outline"), l10n.t(QStringLiteral("passkeyDeleteTitle")),
                                   body, {cancel, remove});
    const OverlayHost::DialogOptions options{.owner = from.data()};
    const OverlayHost::Result answer = co_await host->showDialog(dialog, options);
    // An answer without a value counts as no, just like false.
    co_return answer && answer->toBool();
}

} // namespace

// Builds the parts from top to bottom, then sets the first state, then starts loading. The strings
// and colours set here are read once.
PasskeySettingsSheet::PasskeySettingsSheet(ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)) {
    UiContext *context = _services.ui;
    const L10n l10n = _services.state->l10n();
    const AppColors &colors = context->theme().colors();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new FitScrollArea(Qt::Vertical, this);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(22, 6, 22, 22);
    column->setSpacing(0);

    column->addWidget(new TextView(context, TextRole::HeadlineSmall, l10n.t(QStringLiteral("passkeyTitle")), content));
    column->addSpacing(6);
    auto *hint = new TextView(context, TextRole::BodyMedium, l10n.t(QStringLiteral("passkeyManageHint")), content);
    hint->setColor(colors.muted);
    column->addWidget(hint);
    column->addSpacing(16);

    _spinner = new ProgressSpinner(context, content);
    column->addWidget(_spinner, 0, Qt::AlignHCenter);
    _empty = new TextView(context, TextRole::BodyMedium, l10n.t(QStringLiteral("passkeyEmpty")), content);
    column->addWidget(_empty);
    _rows = new QWidget(content);
    _rowsLayout = new QVBoxLayout(_rows);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(4);
    column->addWidget(_rows);

    column->addSpacing(10);
    _errorText = new TextView(context, TextRole::LabelSmall, QString(), content);
    _errorText->setColor(colors.error);
    column->addWidget(_errorText);
    column->addSpacing(12);
    QPointer<PasskeySettingsSheet> self(this);
    // The task is detached from the tap, so the button's callback returns while the passkey is
    // still being registered.
    _add = new AccentButton(
        context, l10n.t(QStringLiteral("passkeyAdd")),
        [self] {
            if (self) {
                detach(self->add(), QStringLiteral("Adding a passkey"));
            }
        },
        content);
    _add->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(_add);
    scroll->setContent(content);

    // Needs _add to exist already, since showList ends in setBusy, which sets that button too.
    showList();
    setError(std::nullopt);
    setBusy(false);
    // Comes last because a QCoro task starts running at the call: an answer that is ready at once
    // would go straight to showList.
    detach(load(), QStringLiteral("Loading the passkeys"));
}

QString PasskeySettingsSheet::createdDate(const QDateTime &createdAt) {
    const QDate date = createdAt.date();
    // QString::arg writes plain integers without padding or locale digits, so 31 December 2025
    // gives "2025-12-31" and 5 March "2025-3-5".
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QList<SoftIconButton *> PasskeySettingsSheet::deleteButtons() const { return _deleteButtons; }

QStringList PasskeySettingsSheet::createdLines() const { return _createdLines; }

// Makes one row and also appends to _deleteButtons and _createdLines, so that index i in both
// means row i. Call it from showList, which clears the two lists first.
QWidget *PasskeySettingsSheet::buildRow(const PasskeyInfo &passkey) {
    UiContext *context = _services.ui;
    const AppColors &colors = context->theme().colors();
    auto *row = new QWidget(_rows);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 8, 0, 8);
    line->setSpacing(14);
    auto *icon = new Icon(context, QStringLiteral("fingerprint"), 26, row);
    icon->setColor(colors.accent);
    line->addWidget(icon, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch(1); // a name without a date line sits in the middle of the row
    auto *name = new TextView(context, TextRole::TitleSmall, passkey.name, row);
    name->setMaxLines(1);
    name->setStartAlignedToView(true); // a Latin device name stays at a right-to-left row's start
    texts->addWidget(name);
    QString created;
    if (passkey.createdAt.isValid()) {
        // Fetched without arguments, so the text still holds its {date} mark, which is filled in
        // below.
        created = _services.state->l10n().t(QStringLiteral("passkeyCreated"));
        // In a right-to-left sentence the date is isolated, so that it still reads year first.
        const QString day = createdDate(passkey.createdAt);
        // U+2066 opens a left-to-right isolate and U+2069 closes it. Other languages get the bare
        // date.
        created.replace(QStringLiteral("{date}"), _services.state->language().rtl() ? QChar(0x2066) + day + QChar(0x2069) : day);
        auto *date = new TextView(context, TextRole::BodySmall, created, row);
        date->setColor(colors.muted);
        texts->addWidget(date);
    }
    texts->addStretch(1);
    // Appended for an undated passkey too, as an empty string, to keep the indexes in step with
    // the rows.
    _createdLines.append(created);
    line->addLayout(texts, 1);

    QPointer<PasskeySettingsSheet> self(this);
    // The callback keeps its own PasskeyInfo, so it does not depend on _passkeys, which a later
    // load replaces.
    auto *remove = new SoftIconButton(
        context, QStringLiteral("delete_outline"),
        [self, passkey] {
            if (self) {
                detach(self->remove(passkey), QStringLiteral("Deleting a passkey"));
            }
        },
        40, _services.state->l10n().t(QStringLiteral("delete")), colors.error, row);
    line->addWidget(remove, 0, Qt::AlignVCenter);
    _deleteButtons.append(remove);
    return row;
}

void PasskeySettingsSheet::showList() {
    // Rows are replaced only here, after a load has answered: never from inside a button's own tap.
    for (QWidget *row : _rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Hidden at once so that the layout gives the old row no room beside the new ones; the
        // deletion itself waits for the event loop. Icons and texts go with their row, being its
        // children.
        row->hide();
        row->deleteLater();
    }
    _deleteButtons.clear();
    _createdLines.clear();
    // Exactly one of the three shows: the spinner while there is no list, the empty text for a
    // list of none, the rows otherwise.
    _spinner->setVisible(!_passkeys);
    _empty->setVisible(_passkeys && _passkeys->isEmpty());
    _rows->setVisible(_passkeys && !_passkeys->isEmpty());
    if (_passkeys) {
        for (const PasskeyInfo &passkey : *_passkeys) {
            _rowsLayout->addWidget(buildRow(passkey));
        }
    }
    // Fresh buttons start enabled and uncoloured by the busy state. A reload within add or remove
    // runs while _busy is true, so it is applied again here.
    setBusy(_busy);
}

void PasskeySettingsSheet::setBusy(bool busy) {
    // Only enabled states change here: this runs inside the buttons' own taps, whose callbacks stay.
    _busy = busy;
    _add->setEnabled(!busy);
    const AppColors &colors = _services.ui->theme().colors();
    for (SoftIconButton *button : _deleteButtons) {
        button->setEnabled(!busy);
        button->setIconColor(busy ? colors.muted : colors.error);
    }
}

void PasskeySettingsSheet::setError(std::optional<QString> error) {
    _error = std::move(error);
    _errorText->setText(_error.value_or(QString()));
    // No error hides the line; an error with an empty text would still show it.
    _errorText->setVisible(_error.has_value());
}

// Failures end here as the shown error and are not thrown on, so add and remove can await this
// without seeing them. _passkeys is replaced only on success.
QCoro::Task<> PasskeySettingsSheet::load() {
    QPointer<PasskeySettingsSheet> self(this);
    // Taken before the wait, as members may not be read through `this` once the sheet could be
    // gone.
    AppState *state = _services.state;
    try {
        QList<PasskeyInfo> passkeys = co_await state->listPasskeys();
        if (self) {
            self->_passkeys = std::move(passkeys);
            self->showList();
        }
    } catch (...) {
        if (self) {
            self->setError(failureText(std::current_exception()));
        }
    }
}

QCoro::Task<> PasskeySettingsSheet::add() {
    // A second tap during a running step is ignored. No wait lies between this test and
    // setBusy(true), so two steps cannot both pass it.
    if (_busy) {
        co_return;
    }
    QPointer<PasskeySettingsSheet> self(this);
    AppState *state = _services.state;
    setBusy(true);
    setError(std::nullopt);
    try {
        co_await state->addPasskey();
        if (self) {
            co_await self->load();
        }
    } catch (...) {
        if (self) {
            self->setError(failureText(std::current_exception()));
        }
    }
    // Reached after success and failure alike, since the handler above swallows the exception.
    if (self) {
        self->setBusy(false);
    }
}

QCoro::Task<> PasskeySettingsSheet::remove(PasskeyInfo passkey) {
    if (_busy) {
        co_return;
    }
    QPointer<PasskeySettingsSheet> self(this);
    AppState *state = _services.state;
    // The sheet is not busy while the question is open, so an add may start meanwhile. That is why
    // _busy is tested again after the answer, beside the sheet's existence.
    const bool confirmed = co_await confirmDelete(QPointer<QWidget>(this), _services.ui, state->l10n(), passkey.name);
    if (!self || !confirmed || self->_busy) {
        co_return;
    }
    self->setBusy(true);
    self->setError(std::nullopt);
    try {
        co_await state->deletePasskey(passkey.id);
        if (self) {
            co_await self->load();
        }
    } catch (...) {
        if (self) {
            self->setError(failureText(std::current_exception()));
        }
    }
    if (self) {
        self->setBusy(false);
    }
}

QCoro::Task<> showPasskeySettingsSheet(ScreenServices services, QPointer<QWidget> from) {
    // Tested before the sheet is made, so without a host no unowned widget is created.
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    auto *sheet = new PasskeySettingsSheet(std::move(services));
    const OverlayHost::SheetOptions options{.owner = from.data(), .maxHeightFraction = kSheetHeightFraction, .dragHandle = true};
    co_await host->showSheet(sheet, options);
}

} // namespace quorvane::ui
