#include "ui/widgets/pickers/picker_sheet.h"

#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QVBoxLayout>

namespace quorvane::ui {

PickerSheet::PickerSheet(UiContext *context, const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent), _column(new QVBoxLayout(this)) {
    // The window has no safe-area insets on the desktop: the sheet keeps a plain margin at the sides and
    // the bottom.
    _column->setContentsMargins(20, 12, 20, 24);
    _column->setSpacing(0);
    _column->addWidget(new TextView(context, TextRole::HeadlineSmall, title, this));
    if (!subtitle.isEmpty()) {
        _column->addSpacing(4);
        auto *line = new TextView(context, TextRole::BodySmall, subtitle, this);
        _column->addWidget(line);
    }
    _column->addSpacing(16);
}

void PickerSheet::addContent(QWidget *content, int stretch) {
    content->setParent(this);
    _column->addWidget(content, stretch);
}

} // namespace quorvane::ui
