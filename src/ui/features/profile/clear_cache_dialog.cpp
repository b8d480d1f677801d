/*
 * Assembles the question and its two buttons into one dialog and returns it. Nothing is cleared
 * here: the answer is only the value the dialog closes with, and acting on it is left to the
 * caller.
 */
#include "ui/features/profile/clear_cache_dialog.h"

#include "core/state/app_state.h"
#include "ui/overlays/overlay_host.h"
#include "ui/text/themed_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/accent_button.h"
#include "ui/widgets/dialogs/alert_dialog.h"
#include "ui/widgets/dialogs/text_button.h"

namespace quorvane::ui {

QWidget *buildClearCacheDialog(const ScreenServices &services, const QString &sizeText) {
    const L10n l10n = services.state->l10n();
    const TextStyle &bodyStyle = services.ui->textStyle(TextRole::BodyMedium);
    // Gives two lines: for a sizeText of "12 MB", the translated word for the cache followed by ":
    // 12 MB", then the emptyHistory text below it.
    const QString body = l10n.t(QStringLiteral("cache")) + QStringLiteral(": ") + sizeText + u'\n' +
                         l10n.t(QStringLiteral("emptyHistory"));
    auto *text = new ThemedText(services.ui,
                                {.size = bodyStyle.size,
                                 .weight = bodyStyle.weight,
                                 .lineHeight = 1.5,
                                 .color = [](const AppColors &colors) { return colors.ink; }},
                                body);
    auto *cancel = new TextButton(services.ui, l10n.t(QStringLiteral("cancel")), {});
    cancel->setObjectName(QStringLiteral("clearCacheCancel"));
    auto *confirm = new AccentButton(services.ui, l10n.t(QStringLiteral("confirm")));
    confirm->setObjectName(QStringLiteral("clearCacheConfirm"));
    auto *dialog = new AlertDialog(services.ui, {}, l10n.t(QStringLiteral("clearCache")), text, {cancel, confirm});
    dialog->setObjectName(QStringLiteral("clearCacheDialog"));
    // The buttons are built before the dialog that takes them, so their actions, which need the
    // dialog's pointer, can only be attached now.
    cancel->setOnTap([dialog] { OverlayHost::close(dialog, false); });
    confirm->setOnPress([dialog] { OverlayHost::close(dialog, true); });
    return dialog;
}

} // namespace quorvane::ui
