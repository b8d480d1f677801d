/*
 * Lays out one saved article as a row of pin symbol, two stacked texts and delete button on a
 * painted card surface. The texts are composed once, in the constructor, and the L10n is not kept,
 * so a change of language needs a new card. A tap on delete goes to the callback given by the
 * owner; the card does not remove itself.
 */
#include "ui/features/profile/offline_card.h"

#include "core/l10n/l10n.h"
#include "ui/controls/text_tones.h"
#include "ui/icons/icon.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"
#include "ui/widgets/blocks/section_card.h"
#include "ui/widgets/blocks/soft_icon_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

// `copy` is moved into _copy before the body runs, so the body reads _copy throughout.
OfflineCard::OfflineCard(UiContext *context, OfflineArticle copy, const L10n &l10n, std::function<void()> onRemove,
                         QWidget *parent)
    : QWidget(parent), _context(context), _copy(std::move(copy)) {
    setObjectName(QStringLiteral("offlineCard:") + _copy.id());
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 10, 14);
    row->setSpacing(12);

    auto *pin = new Icon(context, QStringLiteral("offline_pin"), 22, this);
    pin->setColor(accentText(*context));
    row->addWidget(pin, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout();
    texts->setSpacing(4);
    _title = new TextView(context, TextRole::TitleSmall, _copy.title(), this);
    _title->setMaxLines(2);
    texts->addWidget(_title);
    _details = new TextView(context, TextRole::BodySmall, detailsLine(_copy, l10n), this);
    _details->setColor(context->theme().colors().muted);
    texts->addWidget(_details);
    row->addLayout(texts, 1);

    _remove = new SoftIconButton(context, QStringLiteral("delete_outline"), std::move(onRemove), 38,
                                 l10n.t(QStringLiteral("offlineRemove")), {}, this);
    row->addWidget(_remove, 0, Qt::AlignVCenter);

    // A narrow card can wrap the title to a second line, so the height depends on the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString OfflineCard::detailsLine(const OfflineArticle &copy, const L10n &l10n) {
    // A copy saved at 09:05:03 UTC reads 17:05:03 where local time is UTC+8.
    const QString saved = copy.savedAt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return copy.language() + QStringLiteral(" · ") + l10n.t(QStringLiteral("offlineSavedAt")) + u' ' + saved;
}

int OfflineCard::heightForWidth(int width) const { return layout()->heightForWidth(width); }

void OfflineCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    SectionCard::paint(&painter, QRectF(rect()), *_context);
}

} // namespace quorvane::ui
