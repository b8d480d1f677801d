#include "ui/widgets/blocks/reader_avatar.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/story_colors.h"
#include "ui/ui_context.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

ReaderAvatar::ReaderAvatar(UiContext *context, qreal size, QWidget *parent) : QWidget(parent), _size(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    context->follow(this);
}

void ReaderAvatar::setDiameter(qreal size) {
    _size = size;
    updateGeometry();
    update();
}

QSize ReaderAvatar::sizeHint() const {
    const int side = int(std::ceil(_size));
    return {side, side};
}

void ReaderAvatar::paint(QPainter *painter, const QRectF &rect) {
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF disc(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(disc.topLeft(), disc.bottomRight());
    shade.setColorAt(0, QColor::fromRgba(brand::avatarStart));
    shade.setColorAt(1, QColor::fromRgba(brand::accent));
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawEllipse(disc);
    // A fixed Latin initial: not scaled with the reader's text size.
    const QFont font = textFont(TextStyle{side * 0.4, 800, 0, {}, {}}, AppLanguage::English, 1.0);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(disc, Qt::AlignCenter, QStringLiteral("Q"));
    painter->restore();
}

void ReaderAvatar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paint(&painter, QRectF(rect()));
}

} // namespace quorvane::ui
