#include "ui/widgets/blocks/page_app_bar.h"

#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>

namespace quorvane::ui {

PageAppBar makePageAppBar(UiContext *ui, std::function<void()> onBack, QWidget *page, const QString &title) {
    auto *row = new QHBoxLayout();
    row->setContentsMargins(12, 10, 16, 10);
    row->setSpacing(10);
    auto *back = new SoftIconButton(ui, QStringLiteral("arrow_back"), std::move(onBack), 40, {}, {}, page);
    row->addWidget(back);
    auto *text = new TextView(ui, ui->theme().appBar().titleStyle, title, page);
    text->setMaxLines(1);
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text, 1, Qt::AlignVCenter);
    return {row, back, text};
}

} // namespace quorvane::ui
