#include "ui/features/home/wide_headline.h"

#include "core/l10n/l10n.h"
#include "ui/features/home/category_strip.h"
#include "ui/features/home/home_content.h"
#include "ui/features/home/home_label.h"
#include "ui/features/home/home_style.h"
#include "ui/features/home/sort_toggle.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"
#include "ui/widgets/blocks/tag_pill.h"

#include <QBoxLayout>

namespace quorvane::ui::home {

WideHeadline::WideHeadline(UiContext *context, QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kWideMargin, 22, kWideMargin, 0);
    column->setSpacing(12);

    auto *head = new QHBoxLayout;
    head->setSpacing(14);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    _title = new HomeLabel(context, TextRole::HeadlineMedium, 28, 800, HomeLabel::Tone::Ink, this);
    titleRow->addWidget(_title, 0, Qt::AlignVCenter);
    _datePill = new TagPill(context, {.label = {}, .color = context->theme().colors().accent}, {}, this);
    titleRow->addWidget(_datePill, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    _count = new HomeLabel(context, TextRole::BodySmall, 13, 500, HomeLabel::Tone::Muted, this);
    _count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texts->addWidget(_count);
    head->addLayout(texts, 1);

    _sort = new SortToggle(context, this);
    connect(_sort, &SortToggle::mostReadTapped, this, &WideHeadline::mostReadTapped);
    head->addWidget(_sort, 0, Qt::AlignVCenter);
    _refresh = new SoftIconButton(context, QStringLiteral("refresh"), [this] { emit refreshTapped(); }, 38, {}, {}, this);
    head->addWidget(_refresh, 0, Qt::AlignVCenter);
    column->addLayout(head);

    _strip = new CategoryStrip(context, homeStripCategories(), this);
    connect(_strip, &CategoryStrip::categoryTapped, this, &WideHeadline::categoryTapped);
    column->addWidget(_strip);
}

void WideHeadline::setContent(const HomeContent &content) {
    const L10n l10n(content.language);
    _title->setText(l10n.t(QStringLiteral("todayHeadlines")));
    TagPillLook pill = _datePill->look();
    const QString date = l10n.shortDate(content.now) + QStringLiteral(" · ") + content.language.shortLabel();
    if (pill.label != date) {
        pill.label = date;
        _datePill->setLook(pill);
    }
    _count->setText(QString::number(content.feed.size()) + u' ' + l10n.t(QStringLiteral("storyCount")) +
                    QStringLiteral(" · ") + l10n.t(QStringLiteral("editionNote")));
    _sort->setState(content.mostRead, l10n.t(QStringLiteral("sortLatest")), l10n.t(QStringLiteral("sortPopular")));
    _refresh->setToolTip(l10n.t(QStringLiteral("retry")));
    _refresh->setAccessibleName(_refresh->toolTip());

    QStringList labels;
    for (const NewsCategory category : homeStripCategories()) {
        labels.append(l10n.t(category.labelKey()));
    }
    _strip->setSelection(content.category, labels);
}

QString WideHeadline::countLine() const { return _count->text(); }

QString WideHeadline::datePill() const { return _datePill->look().label; }

} // namespace quorvane::ui::home
