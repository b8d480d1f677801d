#include "app/push_banner.h"

#include "core/state/app_state.h"
#include "ui/icons/icon.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/dialogs/text_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::app {

PushBanner::PushBanner(ui::ScreenServices services, QWidget *parent)
    : QWidget(parent), _services(std::move(services)), _text(new ui::TextView(_services.ui, this)) {
    setObjectName(QStringLiteral("pushBanner"));
    _text->setRole(TextRole::BodySmall);
    _text->setColor(_services.ui->theme().colors().ink);
    _text->setMaxLines(3);

    auto *icon = new ui::Icon(_services.ui, QStringLiteral("notifications_active"), 24, this);
    AppState *state = _services.state;
    auto *ok = new ui::TextButton(_services.ui, QStringLiteral("OK"), [state] { state->clearPushEvent(); }, this);
    ok->setObjectName(QStringLiteral("pushBannerOk"));

    // Text and action side by side; the action keeps a row of its own height at the end.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 8, 8);
    layout->setSpacing(16);
    layout->addWidget(icon, 0, Qt::AlignTop | Qt::AlignLeading);
    layout->addWidget(_text, 1, Qt::AlignVCenter);
    auto *actions = new QWidget(this);
    actions->setMinimumHeight(kActionRowHeight);
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(ok, 0, Qt::AlignVCenter | Qt::AlignTrailing);
    layout->addWidget(actions, 0, Qt::AlignVCenter);

    connect(state, &AppState::changed, this, &PushBanner::follow);
    connect(_services.ui, &ui::UiContext::changed, this, [this] {
        _text->setColor(_services.ui->theme().colors().ink);
        update();
    });
    if (parent) {
        parent->installEventFilter(this);
    }
    follow();
}

QString PushBanner::text() const { return _text->text(); }

void PushBanner::follow() {
    const std::optional<PushEvent> &event = _services.state->pushEvent();
    if (!event) {
        hide();
        return;
    }
    _text->setText(event->title + QLatin1Char('\n') + event->body);
    place();
    show();
    raise();
}

void PushBanner::place() {
    if (QWidget *host = parentWidget()) {
        const int width = host->width();
        setGeometry(0, 0, width, hasHeightForWidth() ? heightForWidth(width) : sizeHint().height());
    }
}

bool PushBanner::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void PushBanner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const AppColors &colors = _services.ui->theme().colors();
    painter.fillRect(rect(), colors.surface);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.line);
}

} // namespace quorvane::app
