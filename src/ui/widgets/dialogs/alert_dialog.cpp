#include "ui/widgets/dialogs/alert_dialog.h"

#include "ui/icons/icon.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

AlertDialog::AlertDialog(UiContext *context, QString titleIcon, QString title, QWidget *body, QList<QWidget *> actions,
                         QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _body(body) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(0);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    if (!titleIcon.isEmpty()) {
        auto *icon = new Icon(context, titleIcon, 24, this);
        icon->setColor(context->theme().colors().accent);
        heading->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto *titleView = new TextView(context, TextRole::HeadlineSmall, _title, this);
    heading->addWidget(titleView, 1);
    column->addLayout(heading);
    column->addSpacing(16);

    body->setParent(this);
    column->addWidget(body);
    column->addSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    for (QWidget *action : actions) {
        action->setParent(this);
        buttons->addWidget(action);
    }
    column->addLayout(buttons);
}

} // namespace quorvane::ui
