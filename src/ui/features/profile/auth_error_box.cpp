#include "ui/features/profile/auth_error_box.h"

#include "core/theme/account_colors.h"
#include "ui/icons/icon.h"
#include "ui/text/text_view.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quorvane::ui {

AuthErrorBox::AuthErrorBox(UiContext *context, QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    auto *icon = new Icon(context, QStringLiteral("error_outline"), 18, this);
    icon->setColor(QColor::fromRgba(brand::account::errorInk));
    row->addWidget(icon, 0, Qt::AlignTop);
    _text = new TextView(context, TextRole::BodySmall, {}, this);
    _text->setColor(QColor::fromRgba(brand::account::errorInk));
    row->addWidget(_text, 1);
}

void AuthErrorBox::setText(const QString &text) { _text->setText(text); }

QString AuthErrorBox::text() const { return _text->text(); }

void AuthErrorBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(brand::account::errorGround));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}

} // namespace quorvane::ui
