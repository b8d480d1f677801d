#include "ui/widgets/blocks/section_card.h"

#include "ui/ui_context.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quorvane::ui {

SectionCard::SectionCard(UiContext *context, QWidget *child, QMargins padding, QWidget *parent)
    : QWidget(parent), _context(context), _child(child) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    if (_child) {
        layout->addWidget(_child);
    }
    _context->follow(this);
}

void SectionCard::setPadding(QMargins padding) { layout()->setContentsMargins(padding); }

void SectionCard::paint(QPainter *painter, const QRectF &rect, const UiContext &ui) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ui.theme().colors().line, 1));
    painter->setBrush(ui.theme().card().color);
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter->restore();
}

void SectionCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paint(&painter, QRectF(rect()), *_context);
}

} // namespace quorvane::ui
