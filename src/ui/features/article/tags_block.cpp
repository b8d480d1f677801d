#include "ui/features/article/tags_block.h"

#include "core/l10n/l10n.h"
#include "ui/layout/wrap_layout.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QVBoxLayout>

namespace quorvane::ui {

TagsBlock::TagsBlock(UiContext *context, std::function<void(const QString &)> onTag, QWidget *parent)
    : QWidget(parent), _context(context), _onTag(std::move(onTag)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _heading = new TextView(context, TextRole::TitleMedium, QString(), this);
    column->addWidget(_heading);
    _pills = new QWidget(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    _pills->setSizePolicy(policy);
    _flow = new WrapLayout(_pills, 8, 8);
    column->addWidget(_pills);
    hide();
}

void TagsBlock::setTags(const L10n &l10n, const QStringList &tags) {
    _heading->setText(l10n.t(QStringLiteral("tags")));
    setVisible(!tags.isEmpty());
    if (tags == _tags && _flow->count() == tags.size()) {
        return;
    }
    _tags = tags;
    _flow->clear();
    for (const QString &tag : tags) {
        auto *pill = new TagPill(_context, {QStringLiteral("# ") + tag, _context->theme().colors().accent, false},
                                 [this, tag] { _onTag(tag); }, _pills);
        _flow->addWidget(pill);
        pill->show();
    }
}

QWidget *TagsBlock::pillAt(int index) const {
    QLayoutItem *item = _flow->itemAt(index);
    return item ? item->widget() : nullptr;
}

} // namespace quorvane::ui
