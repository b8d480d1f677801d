#include "ui/features/shell/notifications_dialog.h"

#include "core/state/app_state.h"
#include "ui/icons/icon_painter.h"
#include "ui/overlays/overlay_host.h"
#include "ui/painting/paint_helpers.h"
#include "ui/text/themed_text.h"
#include "ui/ui_context.h"
#include "ui/widgets/dialogs/alert_dialog.h"
#include "ui/widgets/dialogs/text_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {

// The 38 px rounded tile with the lightning symbol.
class LightningTile : public QWidget {
public:
    LightningTile(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
        setFixedSize(38, 38);
        _context->follow(this);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = _context->theme().colors().accent;
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(accent, _context->theme().isDark() ? 0.18 : 0.10));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        IconPainter::paint(&painter, QRectF(9, 9, 20, 20), u"bolt", accent);
    }

private:
    UiContext *_context;
};

} // namespace

NotificationLine::NotificationLine(UiContext *context, const QString &label, const QString &title, const QString &age,
                                   QWidget *parent)
    : QWidget(parent), _label(label), _title(title) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new LightningTile(context, this), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ThemedText(context, {.size = 10.5, .weight = 800, .color = [](const AppColors &c) { return c.accent; },
                                              .maxLines = 1},
                                    label, this));
    texts->addWidget(new ThemedText(context, {.size = 12, .weight = 500, .lineHeight = 1.4, .maxLines = 2}, title, this));
    row->addLayout(texts, 1);
    row->addWidget(new ThemedText(context, {.size = 10, .weight = 500, .color = [](const AppColors &c) { return c.muted; },
                                            .maxLines = 1},
                                  age, this),
                   0, Qt::AlignTop);
}

QWidget *buildNotificationsDialog(const ScreenServices &services) {
    AppState *state = services.state;
    const L10n l10n = state->l10n();
    const AppLanguage language = state->language();

    auto *body = new QWidget;
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(14);
    // Either list may be empty when the repository holds no story in the interface language.
    const QList<NewsArticle> featured = state->repository().featured(language);
    if (!featured.isEmpty()) {
        lines->addWidget(new NotificationLine(services.ui, l10n.t(QStringLiteral("breaking")),
                                              featured.first().textFor(language).title(), QStringLiteral("12m"), body));
    }
    const QList<NewsArticle> trending = state->trending();
    if (!trending.isEmpty()) {
        lines->addWidget(new NotificationLine(services.ui, l10n.t(QStringLiteral("editorsPicks")),
                                              trending.first().textFor(language).title(), QStringLiteral("1h"), body));
    }

    auto *close = new TextButton(services.ui, l10n.t(QStringLiteral("close")), {});
    auto *dialog = new AlertDialog(services.ui, QStringLiteral("notifications"), l10n.t(QStringLiteral("notifications")), body,
                                   {close});
    dialog->setObjectName(QStringLiteral("notificationsDialog"));
    close->setOnTap([dialog] { OverlayHost::close(dialog, true); });
    return dialog;
}

QCoro::Task<> showNotifications(ScreenServices services, QPointer<QWidget> from) {
    OverlayHost *host = from ? OverlayHost::of(from) : nullptr;
    if (!host) {
        co_return;
    }
    co_await host->showDialog(buildNotificationsDialog(services));
}

} // namespace quorvane::ui
