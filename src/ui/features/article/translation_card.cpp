#include "ui/features/article/translation_card.h"

#include "core/l10n/l10n.h"
#include "ui/controls/line_label.h"
#include "ui/icons/icon.h"
#include "ui/painting/paint_helpers.h"
#include "ui/ui_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

namespace {
constexpr qreal kRadius = 16;
}

TranslationCard::TranslationCard(UiContext *context, std::function<void()> onTap, QWidget *parent)
    : TapTarget(context, parent) {
    setObjectName(QStringLiteral("translationCard"));
    setOnTap(std::move(onTap));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 14, 14);
    row->setSpacing(12);
    auto *icon = new Icon(context, QStringLiteral("translate"), 22, this);
    icon->setColor(context->theme().colors().accent);
    row->addWidget(icon);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(2);
    _title = new LineLabel(context, {.role = TextRole::TitleSmall, .weight = 700, .tone = LineLabelStyle::Tone::Ink}, {}, this);
    _subtitle = new LineLabel(context, {.role = TextRole::BodySmall, .tone = LineLabelStyle::Tone::Muted}, {}, this);
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    row->addLayout(texts, 1);
    auto *arrow = new Icon(context, QStringLiteral("arrow_forward"), 20, this);
    arrow->setColor(context->theme().colors().muted);
    row->addWidget(arrow);
    for (QWidget *child : findChildren<QWidget *>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The icons take their colours from the theme when it changes.
    connect(context, &UiContext::changed, this, [context, icon, arrow] {
        icon->setColor(context->theme().colors().accent);
        arrow->setColor(context->theme().colors().muted);
    });
}

void TranslationCard::setTexts(const L10n &l10n) {
    _title->setText(l10n.t(QStringLiteral("translateArticle")));
    _subtitle->setText(l10n.t(QStringLiteral("translateSubtitle")));
}

QPainterPath TranslationCard::tapShape() const {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    return path;
}

void TranslationCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    painter.fillPath(tapShape(), withOpacity(colors.accent, 0.06));
    painter.setPen(QPen(withOpacity(colors.accent, 0.18), 1));
    painter.drawPath(tapShape());
    paintInk(&painter, withOpacity(colors.accent, 0.12));
}

} // namespace quorvane::ui
