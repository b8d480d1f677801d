#include "ui/features/shell/top_bar.h"

#include "core/async/detach.h"
#include "core/state/app_state.h"
#include "core/theme/shell_colors.h"
#include "ui/features/shell/notifications_dialog.h"
#include "ui/features/shell/top_bar_parts.h"
#include "ui/icons/icon.h"
#include "ui/ui_context.h"
#include "ui/widgets/pickers/language_pill.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::ui {

TopBar::TopBar(ScreenServices services, bool wide, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _wide(wide) {
    setObjectName(QStringLiteral("topBar"));
    setFixedHeight(kHeight);
    _services.ui->follow(this);
    UiContext *ui = _services.ui;
    AppState *state = _services.state;

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 0, 24, 1);
    row->setSpacing(12);
    _search = new SearchBox(ui, [state] { state->setSection(2); }, this);
    row->addWidget(_search, 1);
    row->addStretch(0);
    row->addSpacing(8);
    _demo = new DemoBadge(ui, this);
    row->addWidget(_demo);
    _offline = new Icon(ui, QStringLiteral("cloud_off"), 17, this);
    _offline->setObjectName(QStringLiteral("topBarOffline"));
    _offline->setColor(QColor::fromRgba(shell_colors::alert));
    row->addWidget(_offline);
    row->addWidget(new LanguagePill(_services, this));
    _bell = new NotificationBell(ui, [this] { detach(showNotifications(_services, this), QStringLiteral("Notifications dialog")); }, this);
    row->addWidget(_bell);
    row->addWidget(new AvatarButton(ui, 38, [state] { state->setSection(4); }, this));

    connect(state, &AppState::changed, this, &TopBar::refresh);
    setWide(wide);
    refresh();
}

void TopBar::setWide(bool wide) {
    _wide = wide;
    _search->setShowKeyCap(wide);
    _demo->setVisible(wide);
}

void TopBar::refresh() {
    AppState *state = _services.state;
    const L10n l10n = state->l10n();
    _search->setHint(l10n.t(QStringLiteral("searchHint")));
    _demo->setText(l10n.t(QStringLiteral("demoMode")));
    _offline->setVisible(state->offlineMode());
    _offline->setToolTip(l10n.t(QStringLiteral("offlineMode")));
    _bell->setTooltip(l10n.t(QStringLiteral("notifications")));
    _bell->setDotShown(state->notificationsEnabled());
}

void TopBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const AppColors &colors = _services.ui->theme().colors();
    painter.fillRect(rect(), colors.pageBackground);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.line);
}

} // namespace quorvane::ui
