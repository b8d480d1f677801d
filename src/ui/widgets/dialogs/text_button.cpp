#include "ui/widgets/dialogs/text_button.h"

#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPaddingX = 14;
constexpr qreal kHeight = 40;

} // namespace

TextButton::TextButton(UiContext *context, QString label, std::function<void()> onPress, QWidget *parent)
    : TapTarget(context, parent), _label(std::move(label)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_label);
    setOnTap(std::move(onPress));
}

QSize TextButton::sizeHint() const {
    const QFontMetricsF metrics(context()->font(TextRole::LabelLarge));
    return {int(std::ceil(metrics.horizontalAdvance(_label) + 2 * kPaddingX)),
            int(std::ceil(std::max(kHeight, metrics.height() + 16)))};
}

QPainterPath TextButton::tapShape() const {
    QPainterPath path;
    const QRectF box(rect());
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void TextButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = context()->theme().colors().accent;
    QColor ink = accent;
    ink.setAlphaF(0.14);
    paintInk(&painter, ink);
    painter.setFont(context()->font(TextRole::LabelLarge));
    painter.setPen(accent);
    painter.drawText(QRectF(rect()).adjusted(kPaddingX, 0, -kPaddingX, 0), Qt::AlignCenter | Qt::TextSingleLine, _label);
}

} // namespace quorvane::ui
