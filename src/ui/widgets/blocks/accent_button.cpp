#include "ui/widgets/blocks/accent_button.h"

#include "ui/painting/styled_text.h"
#include "ui/ui_context.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quorvane::ui {

namespace {

constexpr qreal kPaddingX = 22;
constexpr qreal kMinHeight = 44;

} // namespace

AccentButton::AccentButton(UiContext *context, QString label, std::function<void()> onPress, QWidget *parent)
    : TapTarget(context, parent), _label(std::move(label)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(_label);
    setOnPress(std::move(onPress));
}

void AccentButton::setLabel(const QString &label) {
    _label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void AccentButton::setOnPress(std::function<void()> onPress) {
    setEnabled(bool(onPress));
    setOnTap(std::move(onPress));
}

QSize AccentButton::sizeHint() const {
    const QFontMetricsF metrics(context()->font(TextRole::LabelLarge));
    return {int(std::ceil(metrics.horizontalAdvance(_label) + 2 * kPaddingX)),
            int(std::ceil(std::max(kMinHeight, metrics.height() + 20)))};
}

QPainterPath AccentButton::tapShape() const {
    QPainterPath path;
    const QRectF box(rect());
    path.addRoundedRect(box, box.height() / 2, box.height() / 2);
    return path;
}

void AccentButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors &colors = context()->theme().colors();
    QColor fill = colors.accent;
    QColor text(Qt::white);
    if (!isEnabled()) {
        fill = colors.ink;
        fill.setAlphaF(0.12);
        text = colors.ink;
        text.setAlphaF(0.38);
    }
    painter.fillPath(tapShape(), fill);
    painter.setFont(context()->font(TextRole::LabelLarge));
    painter.setPen(text);
    painter.drawText(QRectF(rect()).adjusted(kPaddingX, 0, -kPaddingX, 0), Qt::AlignCenter | Qt::TextSingleLine, _label);
    QColor ink(Qt::white);
    ink.setAlphaF(0.22);
    paintInk(&painter, ink);
}

} // namespace quorvane::ui
