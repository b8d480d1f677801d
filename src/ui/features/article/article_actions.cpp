#include "ui/features/article/article_actions.h"

#include "core/l10n/l10n.h"
#include "ui/features/article/reading_button.h"

#include <QHBoxLayout>

namespace quorvane::ui {

ArticleActions::ArticleActions(UiContext *context, std::function<void()> onBookmark, std::function<void()> onShare,
                               QWidget *parent)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    _bookmark = new ReadingButton(context, ReadingButton::Kind::Outlined, QStringLiteral("bookmark_border"), QString(),
                                  std::move(onBookmark), this);
    _share = new ReadingButton(context, ReadingButton::Kind::Filled, QStringLiteral("share"), QString(), std::move(onShare),
                               this);
    // Equal halves whatever the labels' lengths.
    _bookmark->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _share->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(_bookmark, 1);
    row->addWidget(_share, 1);
}

void ArticleActions::setState(const L10n &l10n, bool bookmarked) {
    _bookmark->setIcon(bookmarked ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"));
    _bookmark->setLabel(l10n.t(bookmarked ? QStringLiteral("savedLabel") : QStringLiteral("save")));
    _bookmark->setAccented(bookmarked);
    _share->setLabel(l10n.t(QStringLiteral("share")));
}

} // namespace quorvane::ui
