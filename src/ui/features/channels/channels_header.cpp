#include "ui/features/channels/channels_header.h"

#include "core/state/app_state.h"
#include "ui/controls/line_label.h"
#include "ui/features/channels/sort_pill.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quorvane::ui {

ChannelsHeader::ChannelsHeader(UiContext *context, Actions actions, QWidget *parent)
    : QWidget(parent), _context(context) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    _title = new LineLabel(context, {TextRole::HeadlineLarge, 28, std::nullopt, LineLabelStyle::Tone::Ink}, {}, this);
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texts->addWidget(_title);
    _subtitle = new LineLabel(context, {TextRole::BodySmall, 12, 500, LineLabelStyle::Tone::Muted}, {}, this);
    _subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);

    _search = new SoftIconButton(context, QStringLiteral("search"), actions.search, 42, {}, {}, this);
    _search->setObjectName(QStringLiteral("search"));
    _sort = new SoftIconButton(context, QStringLiteral("tune"), actions.openSort, 42, {}, {}, this);
    _sort->setObjectName(QStringLiteral("sort"));
    row->addWidget(_search, 0, Qt::AlignVCenter);
    row->addWidget(_sort, 0, Qt::AlignVCenter);
    _sortPill = new SortPill(context, actions.sort, this);
    row->addWidget(_sortPill, 0, Qt::AlignBottom);
    _search->hide(); // the wide form until told otherwise
    _sort->hide();
}

void ChannelsHeader::setMobile(bool mobile) {
    if (mobile == _mobile) {
        return;
    }
    _mobile = mobile;
    _search->setVisible(mobile);
    _sort->setVisible(mobile);
    _sortPill->setVisible(!mobile);
    _subtitle->setText(mobile ? _mobileSubtitle : _wideSubtitle);
}

void ChannelsHeader::refresh(const AppState &state) {
    const L10n l10n = state.l10n();
    const QString language = state.language().nativeName();
    _title->setText(l10n.t(QStringLiteral("navChannels")));
    _mobileSubtitle = language + QStringLiteral(" · ") + l10n.t(QStringLiteral("editionNote"));
    _wideSubtitle = QString::number(state.totalStories()) + u' ' + l10n.t(QStringLiteral("storyCount")) +
                    QStringLiteral(" · ") + language;
    _subtitle->setText(_mobile ? _mobileSubtitle : _wideSubtitle);
    _sortPill->setLabels(l10n.t(QStringLiteral("sortLatest")), l10n.t(QStringLiteral("sortPopular")));
    _sortPill->setMostRead(state.mostRead());
}

} // namespace quorvane::ui
