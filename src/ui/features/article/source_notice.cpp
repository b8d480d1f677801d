#include "ui/features/article/source_notice.h"

#include "core/l10n/l10n.h"
#include "ui/icons/icon.h"
#include "ui/text/text_view.h"
#include "ui/ui_context.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quorvane::ui {

const QString SourceNotice::kAttribution = QStringLiteral(
    "Syndicated content. The original headline, source and publication time are retained for attribution.");

SourceNotice::SourceNotice(UiContext *context, QWidget *parent) : QWidget(parent), _context(context) {
    _context->follow(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    auto *mark = new Icon(context, QStringLiteral("verified"), 22, this);
    const auto tint = [context, mark] { mark->setColor(context->theme().colors().accent); };
    tint();
    connect(context, &UiContext::changed, mark, tint);
    row->addWidget(mark, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout();
    column->setSpacing(4);
    _heading = new TextView(context, TextRole::TitleSmall, QString(), this);
    _heading->setStartAlignedToView(true);
    column->addWidget(_heading);
    auto *attribution = new TextView(context, TextRole::BodySmall, kAttribution, this);
    attribution->setStartAlignedToView(true);
    column->addWidget(attribution);
    row->addLayout(column, 1);
}

void SourceNotice::setSource(const L10n &l10n, const QString &source) {
    _heading->setText(l10n.t(QStringLiteral("source")) + QStringLiteral(" · ") + source);
}

QString SourceNotice::heading() const { return _heading->text(); }

void SourceNotice::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = _context->theme().colors();
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(box, colors.surface);
    painter.setPen(QPen(colors.line, 1));
    painter.drawPath(box);
}

} // namespace quorvane::ui
