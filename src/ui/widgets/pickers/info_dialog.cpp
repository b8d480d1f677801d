#include "ui/widgets/pickers/info_dialog.h"

#include "core/state/app_state.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/themed_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/dialogs/alert_dialog.h"
#include "ui/widgets/dialogs/text_button.h"

namespace quorvane::ui {

QWidget *buildInfoDialog(const ScreenServices &services, const QString &title, const QString &body) {
    const L10n l10n = services.state->l10n();
    const TextStyle &bodyStyle = services.ui->textStyle(TextRole::BodyMedium);
    auto *text = new ThemedText(services.ui,
                                {.size = bodyStyle.size,
                                 .weight = bodyStyle.weight,
                                 .lineHeight = 1.6,
                                 .color = [](const AppColors &colors) { return colors.ink; }},
                                body);
    auto *close = new TextButton(services.ui, l10n.t(QStringLiteral("close")), {});
    auto *dialog = new AlertDialog(services.ui, {}, title, text, {close});
    close->setOnTap([dialog] { OverlayHost::close(dialog, true); });
    return dialog;
}

QCoro::Task<> showInfoDialog(ScreenServices services, QPointer<QWidget> from, QString title, QString body) {
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    co_await host->showDialog(buildInfoDialog(services, title, body));
}

} // namespace quorvane::ui
